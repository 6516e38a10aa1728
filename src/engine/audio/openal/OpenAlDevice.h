#pragma once
// OpenAlDevice: the mixer's voices on OpenAL (OpenAL Soft on desktop, Web Audio through
// Emscripten's OpenAL on the web). Each voice is one OpenAL source; each clip becomes one
// 16-bit buffer the first time it plays and is shared by every voice that plays it. A streamed
// clip (music, made as it plays) and a long clip held in memory are streamed instead: a few
// short buffers, queued on its source and refilled as they are played (Update, once a frame),
// from the clip's own stream or its samples, so OpenAL holds a second of it rather than a copy
// of the whole track. Sounds are flat (no 3D position): the game's audio is all interface and
// effects at the listener, panned between the speakers.
//
// When no device opens (no sound card, a broken driver), Open says why and returns false, and
// the mixer keeps its silent device. Running out of sources makes a voice silent, with one
// warning, rather than failing the game.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenAlDevice final : public AudioDevice {
 public:
  OpenAlDevice() = default;
  ~OpenAlDevice() override;

  const char* Name() const override { return "openal"; }
  bool Open() override;
  void Close() override;

  void StartVoice(VoiceId id, const AudioClipPtr& clip, double offsetSeconds, const VoiceSettings& settings) override;
  void UpdateVoice(VoiceId id, const VoiceSettings& settings) override;
  void PauseVoice(VoiceId id, bool paused) override;
  void StopVoice(VoiceId id) override;
  void SetSuspended(bool suspended) override;
  void Update() override;

  // Streamed clips, and clips held in memory longer than kStreamAbove, are streamed; a stream
  // keeps kStreamBuffers of kStreamSeconds queued.
  static constexpr double kStreamAbove = 8.0;
  static constexpr int kStreamBuffers = 4;
  static constexpr double kStreamSeconds = 0.25;

  // For tests and the debug read-out.
  size_t voiceCount() const { return voices_.size(); }
  size_t bufferCount() const { return buffers_.size(); }
  // True while OpenAL reports the voice's source as playing.
  bool IsVoicePlaying(VoiceId id) const;
  // The name OpenAL gives the open device.
  const std::string& deviceName() const { return deviceName_; }

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
  };
  struct Voice {
    unsigned source = 0;
    AudioClipPtr clip;  // kept alive while the voice plays
    bool paused = false;
    // A streamed voice: its own buffers, the next frame of the clip to queue, whether it loops.
    std::vector<unsigned> stream;
    size_t nextFrame = 0;
    bool loop = false;
    // A streamed clip's samples: made here a buffer at a time, into `pcm`.
    std::unique_ptr<AudioStream> maker;
    std::vector<int16_t> pcm;
  };

  unsigned BufferFor(const AudioClipPtr& clip);
  unsigned TakeSource();
  void ApplySettings(unsigned source, const VoiceSettings& s);
  void ReleaseUnusedBuffers();
  // Fills the buffer with the stream's next stretch; false when the clip has nothing left.
  bool FillStream(Voice& v, unsigned buffer);
  void EndStream(Voice& v);
  void CheckError(const char* what);

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  std::string deviceName_;
  std::map<VoiceId, Voice> voices_;
  std::map<const AudioClip*, Buffer> buffers_;
  std::vector<unsigned> freeSources_;
  bool suspended_ = false;
  bool warnedSources_ = false;
};

}  // namespace engine
