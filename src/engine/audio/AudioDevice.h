#pragma once
// AudioDevice: where the mixer's voices become sound.
//
// The mixer speaks to the device in voices, not in mixed samples: each playing sound (a source's
// clip, or one of its one-shots) is one voice, and the device hears start / change / pause /
// stop commands for it. This fits OpenAL and Web Audio, which mix, resample and pitch in their
// own thread, so the engine needs no audio thread and no locks. A device that can only take
// mixed PCM (an SDL audio callback, a file writer) implements the same commands by keeping its
// own table of voices and mixing their clips in its callback.
//
// The mixer, not the device, keeps the play position that the game reads (AudioSource::time),
// so a missing or silent device changes nothing the game can see.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceSettings {
  float gain = 1;   // 0..1, already multiplied by the mute flag and the one-shot's volume scale
  float pitch = 1;  // playback speed, 1 = as recorded
  bool loop = false;
  // Where a mono clip sits between the speakers: −1 left, 0 centre, 1 right (stereo clips keep
  // their own channels).
  float pan = 0;
  friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

class AudioDevice {
 public:
  using VoiceId = uint32_t;  // never 0

  virtual ~AudioDevice() = default;
  virtual const char* Name() const = 0;
  // False (after logging why) when no output can be had; the mixer then keeps a silent device.
  virtual bool Open() = 0;
  virtual void Close() {}

  // A new voice plays `clip` from `offsetSeconds`. The clip stays alive while the voice does.
  virtual void StartVoice(VoiceId id, const AudioClipPtr& clip, double offsetSeconds,
                          const VoiceSettings& settings) = 0;
  virtual void UpdateVoice(VoiceId id, const VoiceSettings& settings) = 0;
  virtual void PauseVoice(VoiceId id, bool paused) = 0;
  // The voice is over; its id is not used again.
  virtual void StopVoice(VoiceId id) = 0;
  // The application went to the background (true) or came back: all output holds or resumes.
  virtual void SetSuspended(bool suspended) {}
  // Once a frame, after the voices' commands: a device that streams long clips tops them up.
  virtual void Update() {}
};

}  // namespace engine
