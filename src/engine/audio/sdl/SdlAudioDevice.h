#pragma once
// SdlAudioDevice: the mixer's voices mixed by us, in SDL's audio callback, into one 44.1 kHz
// stereo float stream (SDL converts it to whatever the hardware takes). The desktop's device:
// it costs what its voices hold and a small block for each stream, where an OpenAL context
// kept room for hundreds of voices the game never has.
//
// Each voice plays its clip where it is held, sharing its samples with every other voice of the
// clip: gain, equal-power pan for mono clips (stereo clips keep their own channels), loops, and
// pitch with the clip's rate by linear resampling. A streamed clip (music, made as it plays) is
// never made on the audio thread: each voice of one has a ring of kStreamSeconds that Update,
// once a frame on the main thread, tops up from the clip's stream and the callback empties. A
// frame longer than the ring (a stall) makes the music hold and go on where it was.
//
// The callback and the main thread share the voice table under one mutex, held by the callback
// for a mix and by the commands for a moment; the streams' samples pass through their rings,
// which need no lock (one writer, one reader).
//
// When no device opens (no sound server or card), Open says why and returns false, and the
// mixer keeps its silent device. A device lost while playing (unplugged, the server gone) is
// logged once and the game goes on in silence. More than kMaxVoices at once make the newest
// silent, with one warning.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;

  const char* Name() const override { return "sdl"; }
  bool Open() override;
  void Close() override;

  void StartVoice(VoiceId id, const AudioClipPtr& clip, double offsetSeconds, const VoiceSettings& settings) override;
  void UpdateVoice(VoiceId id, const VoiceSettings& settings) override;
  void PauseVoice(VoiceId id, bool paused) override;
  void StopVoice(VoiceId id) override;
  void SetSuspended(bool suspended) override;
  void Update() override;

  static constexpr int kFrequency = 44100;
  static constexpr int kCallbackFrames = 512;  // 11.6 ms a mix
  static constexpr size_t kMaxVoices = 64;
  // A streamed voice's ring: this much of the clip made ahead.
  static constexpr double kStreamSeconds = 1.0;

  // For tests and the debug read-out.
  size_t voiceCount() const;
  // True while the voice is heard: started, not paused or suspended, its clip not played out.
  bool IsVoicePlaying(VoiceId id) const;
  // The name of SDL's audio driver in use ("pulseaudio", "alsa", "disk", ...).
  const std::string& driverName() const { return driverName_; }
  bool lost() const { return lost_; }

 private:
  // A streamed clip's samples on their way from the main thread to the callback.
  struct Ring {
    std::unique_ptr<AudioStream> maker;  // main thread only
    size_t nextFrame = 0;                // the clip's frame the next made sample is, main thread only
    std::vector<int16_t> pcm;            // capacity frames, interleaved
    size_t capacity = 0;                 // frames
    std::atomic<uint64_t> written{0};    // frames ever made (written by the main thread)
    std::atomic<uint64_t> read{0};       // frames ever played (written by the callback)
    std::atomic<bool> ended{false};      // the clip is made to its end and does not go round
  };
  struct Voice {
    AudioClipPtr clip;  // kept alive while the voice plays
    float gainLeft = 0, gainRight = 0;
    double step = 1;  // clip frames per output frame
    bool loop = false;
    bool paused = false;
    bool done = false;  // played out (set by the callback)
    // A clip in memory: where it is, in its frames. A streamed one: how far past the ring's
    // first frame.
    double position = 0;
    std::unique_ptr<Ring> ring;
  };

  static void Callback(void* self, uint8_t* stream, int bytes);
  void Mix(float* out, int frames);
  void MixVoice(Voice& v, float* out, int frames);
  void Apply(Voice& v, const VoiceSettings& s) const;
  // Makes as much of the stream as its ring has room for, up to the clip's end unless it loops.
  static void Fill(Ring& ring, const AudioClip& clip, bool loop);

  uint32_t device_ = 0;  // SDL_AudioDeviceID
  int frequency_ = kFrequency;
  std::string driverName_;
  mutable std::mutex mutex_;  // guards voices_ against the callback
  std::map<VoiceId, Voice> voices_;
  bool suspended_ = false;
  bool lost_ = false;
  bool warnedVoices_ = false;
};

}  // namespace engine
