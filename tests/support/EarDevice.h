#pragma once
// An audio device that remembers what each voice plays and at which gain: what a listener would
// hear. Install it with engine::AudioMixer::Get().SetDevice.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace audio_ear {

class EarDevice final : public engine::AudioDevice {
 public:
  struct Voice {
    std::string clip;
    float gain = 0;
    bool alive = true;
    float pan = 0;
  };
  explicit EarDevice(std::map<uint32_t, Voice>& voices) : voices_(voices) {}
  const char* Name() const override { return "ear"; }
  bool Open() override { return true; }
  void StartVoice(VoiceId id, const engine::AudioClipPtr& clip, double, const engine::VoiceSettings& s) override {
    voices_[id] = {clip->name(), s.gain, true, s.pan};
  }
  void UpdateVoice(VoiceId id, const engine::VoiceSettings& s) override { voices_[id].gain = s.gain; }
  void PauseVoice(VoiceId, bool) override {}
  void StopVoice(VoiceId id) override { voices_[id].alive = false; }

 private:
  std::map<uint32_t, Voice>& voices_;
};

}  // namespace audio_ear
