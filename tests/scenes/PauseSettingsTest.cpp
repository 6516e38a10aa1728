// The settings screen reached from the pause window of a mission, as a player reaches it: the
// first start plays mission 1, the pause button, the settings button, the sound switch, all by
// touch. The switch is heard as silence in the next scene and read back by the next start.
#include <gtest/gtest.h>

#include <map>

#include "EarDevice.h"
#include "LauncherTestSupport.h"
#include "ScreenTouch.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "flow/OptOutHandler.h"
#include "mission/GameController.h"
#include "persistence/DataSaver_JSON.h"
#include "persistence/SettingsManager.h"
#include "scenes/ControlLookup.h"
#include "scenes/HudAssembly.h"
#include "services/SoundManager.h"
#include "ui/ingame/UI_Pause.h"
#include "ui/menus/UI_Settings.h"

namespace {

using Korvel::UI_Settings;

class PauseSettingsTest : public launcher_test::GameStartsTest {
 protected:
  // A sound manager with one click sound on the root's side of the scenes, heard by the ear.
  void ListenToClicks() {
    engine::AudioMixer::Get().SetDevice(std::make_unique<audio_ear::EarDevice>(voices));
    engine::GameObject& go = engine().CreateGameObject("Sounds");
    go.SetActive(false);
    auto& sound = go.AddComponent<Korvel::SoundManager>();
    for (const char* name : {"touch_small", "touch_medium", "touch_confirm"})
      sound.clips.push_back({name, engine::AudioClip::Silence(name, 0.1, 1000), 1});
    engine().DontDestroyOnLoad(go);
    go.SetActive(true);
    RunFrames(1);
  }
  // The gain of the last voice started.
  float LastGain() const { return voices.empty() ? -1 : voices.rbegin()->second.gain; }

  std::map<uint32_t, audio_ear::EarDevice::Voice> voices;
};

TEST_F(PauseSettingsTest, SoundSwitchedOffFromThePauseIsSavedAndSilentInTheNextScene) {
  Start();
  ASSERT_TRUE(RunUntilIn("Game"));
  // The first start's data-privacy window, answered first.
  ASSERT_TRUE(RunUntil([] { return Korvel::OpenPrivacyWindow() != nullptr; }, 3));
  Korvel::OpenPrivacyWindow()->continueButton->Press();
  ListenToClicks();
  ASSERT_TRUE(RunUntil([] { return Korvel::GameController::instance() != nullptr; }, 5));
  Korvel::UI_Pause& pause = *Korvel::MissionHudOf(*Korvel::GameController::instance())->pause;
  UI_Settings& settings = *UI_Settings::Instance();
  EXPECT_FALSE(settings.selectionContainer->activeInHierarchy()) << "no tab buttons in the game scene";

  // Once the fade from black has cleared the screen.
  engine::GameObject& pauseButton = pause.pauseButton->gameObject();
  ASSERT_TRUE(RunUntil(
      [&] { return engine::ui::UISystem::Get().Raycast(screen_touch::MiddleOf(pauseButton)) == &pauseButton; }, 5));
  ASSERT_TRUE(screen_touch::Tap(app(), pauseButton));
  ASSERT_TRUE(pause.isPaused);
  EXPECT_GT(LastGain(), 0) << "the click is heard while sound is on";
  ASSERT_TRUE(screen_touch::Tap(app(), pause.optionButton->gameObject()));
  ASSERT_TRUE(settings.IsOpen());
  RunFrames(30);  // the window comes in on real time while the game stands still
  // The settings screen lies over the pause window and takes the touch.
  ASSERT_TRUE(screen_touch::Tap(app(), settings.soundToggle->gameObject()));
  EXPECT_FALSE(Korvel::SettingsManager::gameSettings.soundOn);

  // Back closes the settings screen only; the game stays paused.
  engine().input().PushKey(engine::Input::KeyEscape, true);
  RunFrames(1);
  engine().input().PushKey(engine::Input::KeyEscape, false);
  RunFrames(1);
  EXPECT_FALSE(settings.IsOpen());
  EXPECT_TRUE(pause.isPaused);
  std::optional<Korvel::GameSettings> stored = Korvel::DataSaver_JSON::LoadData<Korvel::GameSettings>("GameSettings");
  ASSERT_TRUE(stored) << "closing the screen saves the settings";
  EXPECT_FALSE(stored->soundOn);

  // Home: the next scene's clicks are silent.
  ASSERT_TRUE(screen_touch::Tap(app(), pause.homeButton->gameObject()));
  ASSERT_TRUE(RunUntilIn("Menu"));
  const uint32_t lastVoice = voices.empty() ? 0 : voices.rbegin()->first;
  const int asked = Korvel::SoundManager::PlayCount("touch_medium");
  Korvel::SoundManager::PlaySound("touch_medium");
  RunFrames(2);
  EXPECT_EQ(Korvel::SoundManager::PlayCount("touch_medium"), asked + 1) << "the sound was asked for";
  for (auto it = voices.upper_bound(lastVoice); it != voices.end(); ++it)
    EXPECT_FLOAT_EQ(it->second.gain, 0) << it->second.clip << " is heard";

  // The next start reads it back.
  Quit();
  Start();
  ASSERT_TRUE(RunUntilIn("Menu"));
  EXPECT_FALSE(Korvel::SettingsManager::gameSettings.soundOn);
  EXPECT_TRUE(Korvel::SettingsManager::gameSettings.musicOn);
}

}  // namespace
