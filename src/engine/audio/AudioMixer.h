#pragma once
// AudioMixer: the engine system that moves every playing AudioSource on in time and keeps the
// audio device in step with them (see AudioDevice for why it speaks in voices).
//
// Time: sources advance by the frame's real time (Time::unscaledDeltaTime), after Update, so a
// time scale of 0 never holds music or interface sounds. While the application is in the
// background nothing advances and the device is suspended. The headless backend keeps the
// silent device, so isPlaying, loops and fades behave in tests as they do with sound.
//
// The mixer is created the first time a source plays (Get()); a backend that has a real device
// installs it with SetDevice.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioMixer final : public EngineSystem {
 public:
  AudioMixer();
  ~AudioMixer() override;

  // The current engine's mixer, created on first use.
  static AudioMixer& Get();
  // The current engine's mixer if it exists.
  static AudioMixer* Find();

  // Opens the device and uses it from now on; a device that does not open is dropped (the
  // reason is logged) and the mixer stays on the device it had.
  bool SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  bool suspended() const { return suspended_; }
  // Sources with something playing or paused.
  size_t activeSourceCount() const { return sources_.size(); }

  void AfterUpdate(float dt) override;
  void OnApplicationPause(bool paused) override;

 private:
  friend class AudioSource;
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void ReleaseVoice(AudioDevice::VoiceId id);
  void Sync(AudioSource& source);
  void SyncVoice(AudioSource::Voice& voice, const VoiceSettings& settings, bool paused);

  std::unique_ptr<AudioDevice> device_;
  std::vector<Ref<AudioSource>> sources_;
  AudioDevice::VoiceId nextVoice_ = 1;
  bool suspended_ = false;
};

}  // namespace engine
