/*
 * Checks that clicks and vibration happen only when their switches allow it. The click tests press
 * a control or call a panel, then read from the fixture's listening audio device which voices
 * started. The vibration test puts a logging motor into the platform services and switches the
 * settings record around it.
 */
#include <gtest/gtest.h>

#include "GameAudioSupport.h"
#include "engine/services/LogVibrator.h"
#include "engine/services/PlatformServices.h"
#include "services/AudioPanel.h"
#include "services/Vibration.h"
#include "ui/toolkit/AudioButton.h"
#include "ui/toolkit/AudioTouch.h"

using namespace Korvel;
using game_audio_test::GameAudioTest;

namespace {

class ClickSoundsTest : public GameAudioTest {
 protected:
  // A control with a touch area and a button, and the click component authored on it.
  template <class T>
  T& MakeControl(SoundType type, bool buttonEnabled, bool interactable) {
    auto& go = engine().CreateGameObject("control");
    // Kept inactive until the button state and sound type are set, so the click component starts
    // with its final values.
    go.SetActive(false);
    // Points at the latest control only; each call replaces it, so press it before making another.
    touch = &go.AddComponent<UI_Touch>();
    auto& button = go.AddComponent<engine::ui::Button>();
    button.SetEnabled(buttonEnabled);
    button.SetInteractable(interactable);
    T& audio = go.AddComponent<T>();
    audio.soundType = type;
    go.SetActive(true);
    return audio;
  }
  UI_Touch* touch = nullptr;
};

TEST_F(ClickSoundsTest, EachKindPlaysOnlyWhenItsButtonAllows) {
  MakeManagers();
  struct Case {
    const char* kind;
    bool enabled, interactable;
    int plays;
  };
  // AudioButton and AudioTouchWithButton need the button both enabled and interactable; AudioTouch
  // plays even with both off.
  const Case cases[] = {
      {"AudioButton", true, true, 1},           {"AudioButton", false, true, 0},
      {"AudioButton", true, false, 0},          {"AudioTouch", false, false, 1},
      {"AudioTouchWithButton", true, true, 1},  {"AudioTouchWithButton", true, false, 0},
      {"AudioTouchWithButton", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " enabled " + std::to_string(c.enabled) + " interactable " +
                 std::to_string(c.interactable));
    std::string name;
    if (std::string(c.kind) == "AudioButton")
      name = MakeControl<AudioButton>(SoundType::Confirm, c.enabled, c.interactable).soundName();
    else if (std::string(c.kind) == "AudioTouch")
      name = MakeControl<AudioTouch>(SoundType::Confirm, c.enabled, c.interactable).soundName();
    else
      name = MakeControl<AudioTouchWithButton>(SoundType::Confirm, c.enabled, c.interactable).soundName();
    EXPECT_EQ(name, "touch_confirm");
    // Moves the mark past the voices started so far, so the next call returns this press alone.
    NewVoices();
    touch->Press();
    RunFrames(1);
    auto heard = NewVoices();
    EXPECT_EQ(int(heard.size()), c.plays);
    if (c.plays) {
      EXPECT_EQ(heard[0].clip, "touch_confirm");
    }
  }
}

// Names only: the fixture has no clips for the medium and big clicks.
TEST_F(ClickSoundsTest, SoundTypesNameTheirClicks) {
  EXPECT_EQ(TouchSoundName(SoundType::Small), "touch_small");
  EXPECT_EQ(TouchSoundName(SoundType::Medium), "touch_medium");
  EXPECT_EQ(TouchSoundName(SoundType::Big), "touch_big");
  EXPECT_EQ(TouchSoundName(SoundType::Confirm), "touch_confirm");
}

TEST_F(ClickSoundsTest, PanelSoundsOnlyWhileEnabled) {
  MakeManagers();
  auto& panel = engine().CreateGameObject("panel").AddComponent<AudioPanel>();
  NewVoices();
  panel.AudioOpenPanel();
  panel.AudioClosePanel();
  panel.enable = false;
  panel.AudioOpenPanel();
  RunFrames(1);
  auto heard = NewVoices();
  // Three calls but two voices, as the last open came after enable went false. The assert also
  // guards the indexing below.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].clip, "open_panel");
  EXPECT_EQ(heard[1].clip, "close_panel");
}

class VibrationTest : public EngineTest {};

TEST_F(VibrationTest, ReachesTheVibratorOnlyWhenSwitchedOn) {
  auto vibrator = std::make_unique<engine::LogVibrator>();
  // Taken before ownership moves to the platform services, to read the counts afterwards.
  engine::LogVibrator& motor = *vibrator;
  engine::PlatformServices::Get().SetVibrator(std::move(vibrator));
  EXPECT_FALSE(Vibration::isOn) << "off until the settings say otherwise";
  Vibration::Vibrate(50);
  EXPECT_EQ(motor.count(), 0);
  GameSettings stored = AudioSettings::FirstStart();
  stored.vibrationOn = true;
  AudioSettings::Use(&stored);  // the settings manager installs the loaded record
  EXPECT_TRUE(Vibration::isOn);
  // A length other than the refused 50, so the value read back can only come from this call.
  Vibration::Vibrate(500);
  EXPECT_EQ(motor.count(), 1);
  EXPECT_EQ(motor.lastMilliseconds(), 500);
  // Without a record vibration is off again, and the local one is no longer in use when the test
  // ends.
  AudioSettings::Use(nullptr);
  EXPECT_FALSE(Vibration::isOn);
}

}  // namespace
