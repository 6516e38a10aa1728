#pragma once
// A persistent root with the music and sound managers on made-up clips, and an audio device
// that remembers what each voice plays and at which gain (what a listener would hear).
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "services/AudioSettings.h"
#include "services/MusicManager.h"
#include "services/SoundManager.h"

namespace game_audio_test {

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

class GameAudioTest : public EngineTest {
 protected:
  GameAudioTest() {
    engine::AudioMixer::Get().SetDevice(std::make_unique<EarDevice>(voices));
    engine().RegisterScene("Other", [](engine::Scene&) {});
  }

  // Builds the root (inactive while authored, as a scene builder would) and lets it start.
  void MakeManagers() {
    auto& root = engine().CreateGameObject("Global Objects");
    root.SetActive(false);
    music = &root.AddComponent<Korvel::MusicManager>();
    music->musics = {{"menu", engine::AudioClip::Silence("menu", 8, 1000), 1},
                     {"game", engine::AudioClip::Silence("game", 8, 1000), 0.5f}};
    sound = &root.AddComponent<Korvel::SoundManager>();
    sound->clips = {{"victory", engine::AudioClip::Silence("victory", 0.5, 1000), 0.8f},
                    {"feedback", engine::AudioClip::Silence("feedback", 0.25, 1000), 1},
                    {"laser_beam", engine::AudioClip::Silence("laser_beam", 0.5, 1000), 1},
                    {"touch_small", engine::AudioClip::Silence("touch_small", 0.1, 1000), 1},
                    {"touch_confirm", engine::AudioClip::Silence("touch_confirm", 0.1, 1000), 1},
                    {"open_panel", engine::AudioClip::Silence("open_panel", 0.1, 1000), 1},
                    {"close_panel", engine::AudioClip::Silence("close_panel", 0.1, 1000), 1}};
    sound->multiSoundDatas = {
        {"rock_break",
         {engine::AudioClip::Silence("rock_break 1", 0.2, 1000), engine::AudioClip::Silence("rock_break 2", 0.2, 1000),
          engine::AudioClip::Silence("rock_break 3", 0.2, 1000)},
         0.6f},
        {"warning_health_low",
         {engine::AudioClip::Silence("warning 1", 1, 1000), engine::AudioClip::Silence("warning 2", 1, 1000)},
         1}};
    engine().DontDestroyOnLoad(root);
    root.SetActive(true);
    RunFrames(1);
  }

  // Voices started since the last call, by clip name.
  std::vector<EarDevice::Voice> NewVoices() {
    std::vector<EarDevice::Voice> out;
    for (auto& [id, v] : voices)
      if (id > seen_) out.push_back(v);
    if (!voices.empty()) seen_ = voices.rbegin()->first;
    return out;
  }
  // The gain of the newest voice playing this clip, -1 when none plays it.
  float HeardGain(const std::string& clip) const {
    for (auto it = voices.rbegin(); it != voices.rend(); ++it)
      if (it->second.alive && it->second.clip == clip) return it->second.gain;
    return -1;
  }

  Korvel::GameSettings& settings() { return Korvel::AudioSettings::Current(); }

  std::map<uint32_t, EarDevice::Voice> voices;
  Korvel::MusicManager* music = nullptr;
  Korvel::SoundManager* sound = nullptr;

 private:
  uint32_t seen_ = 0;
};

}  // namespace game_audio_test
