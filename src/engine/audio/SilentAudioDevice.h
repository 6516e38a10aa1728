#pragma once
// The device of the headless backend and the fallback everywhere: it plays nothing but keeps
// count of the voices it was told about, which tests and the debug overlay can read.
#include <set>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice final : public AudioDevice {
 public:
  const char* Name() const override { return "silent"; }
  bool Open() override { return true; }
  void StartVoice(VoiceId id, const AudioClipPtr&, double, const VoiceSettings&) override { voices_.insert(id); }
  void UpdateVoice(VoiceId, const VoiceSettings&) override {}
  void PauseVoice(VoiceId, bool) override {}
  void StopVoice(VoiceId id) override { voices_.erase(id); }

  size_t activeVoiceCount() const { return voices_.size(); }

 private:
  std::set<VoiceId> voices_;
};

}  // namespace engine
