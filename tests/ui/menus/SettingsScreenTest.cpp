// The settings screen on its own: how the switches and sliders drive the live settings record
// and the four change events, the vibration sample, the tab strip, the two pages and the open
// and closed screen, on the shipped content's persistent root (fresh records, nothing saved).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScreenTouch.h"
#include "ShippedContent.h"
#include "core/GamePData.h"
#include "core/GlobalData.h"
#include "engine/services/LocalUsageStatistics.h"
#include "engine/services/LogVibrator.h"
#include "engine/services/PlatformServices.h"
#include "persistence/SettingsManager.h"
#include "scenes/PersistentRoot.h"
#include "scenes/SettingsScreen.h"
#include "services/AudioSettings.h"
#include "services/Vibration.h"
#include "ui/menus/UI_Settings.h"

namespace {

using Korvel::AudioSettings;
using Korvel::GameSettings;
using Korvel::UI_Settings;

// The four subscriptions write into one list, events, so a test can check what was announced and
// in which order. Settings a screen should start with have to be written to Record() before
// Build().
class SettingsScreenTest : public EngineTest {
 protected:
  void SetUp() override {
    content = test_support::ShippedContent();
    Korvel::CreatePersistentRoot(engine(), content);
    Korvel::PreparePlayerRecord(*content);
    // The frame runs before the subscriptions below, so announcements made while the root starts
    // up do not end up in events.
    RunFrames(1);
    AudioSettings::ToggleMusicEvent.Subscribe([this](bool on) { events.push_back(on ? "music on" : "music off"); });
    AudioSettings::ToggleSoundEvent.Subscribe([this](bool on) { events.push_back(on ? "sound on" : "sound off"); });
    // Volumes are noted as whole percent, cut and not rounded: 0.3 becomes "music volume 30" and 1
    // becomes "music volume 100".
    AudioSettings::MusicVolumeEvent.Subscribe(
        [this](float v) { events.push_back("music volume " + std::to_string(int(v * 100))); });
    AudioSettings::SoundVolumeEvent.Subscribe(
        [this](float v) { events.push_back("sound volume " + std::to_string(int(v * 100))); });
  }
  // The screen as the game scene has it, after its first frame.
  UI_Settings& Build() {
    // Credits are switched off as in the game scene; a test that wants the tab calls
    // EnableCredits(true) itself. The screen is returned closed, so touches need OpenSettings()
    // first.
    UI_Settings& screen = Korvel::BuildSettingsScreen(engine().activeScene());
    screen.EnableCredits(false);
    RunFrames(1);
    return screen;
  }
  // A reference to the static live record and not a copy: writes through it are what the screen
  // reads, and checks see the controls' changes without any saving.
  GameSettings& Record() { return Korvel::SettingsManager::gameSettings; }

  std::shared_ptr<const Korvel::Content> content;
  std::vector<std::string> events;
};

// Filling the controls from the record must not look like a player's change, or opening the scene
// would announce settings nobody touched. The two volumes differ so that swapped sliders would
// show.
TEST_F(SettingsScreenTest, TheControlsMirrorTheRecordWithoutAnnouncingIt) {
  Record().musicOn = false;
  Record().musicVolume = 0.25f;
  Record().soundVolume = 0.6f;
  Record().vibrationOn = true;
  UI_Settings& screen = Build();
  EXPECT_FALSE(screen.musicToggle->IsOn());
  EXPECT_TRUE(screen.soundToggle->IsOn());
  EXPECT_TRUE(screen.vibrationToggle->IsOn());
  EXPECT_FLOAT_EQ(screen.musicSlider->value(), 0.25f);
  EXPECT_FLOAT_EQ(screen.soundSlider->value(), 0.6f);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Korvel::Vibration::isOn) << "the vibration switch follows the record";
  // The cast relies on the vibrator here being a LogVibrator, which counts requests. Vibration is
  // on in the record, yet showing that must not give the sample.
  EXPECT_EQ(static_cast<engine::LogVibrator&>(engine::PlatformServices::Get().vibrator()).count(), 0);
  EXPECT_FALSE(screen.signInContainer->activeSelf()) << "the sign-in row is not offered";
}

// Music and sound follow the same rules; each row of the table runs on both.
struct Channel {
  // The fields are pointers to members: (screen.*c.slider) picks the slider of the channel from
  // the screen, and Record().*c.volume picks the matching value from the record.
  const char* name;
  engine::Ref<engine::ui::Slider> UI_Settings::*slider;
  engine::Ref<Korvel::UI_CustomToggle> UI_Settings::*toggle;
  bool GameSettings::*on;
  float GameSettings::*volume;
};
const Channel kChannels[] = {
    {"music", &UI_Settings::musicSlider, &UI_Settings::musicToggle, &GameSettings::musicOn, &GameSettings::musicVolume},
    {"sound", &UI_Settings::soundSlider, &UI_Settings::soundToggle, &GameSettings::soundOn, &GameSettings::soundVolume},
};

TEST_F(SettingsScreenTest, AVolumeAtZeroSwitchesOffAndSwitchingOnAtZeroGivesFullVolume) {
  UI_Settings& screen = Build();
  for (const Channel& c : kChannels) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    // Both channels report into the same list, so it is emptied before each step whose
    // announcements are compared.
    events.clear();
    (screen.*c.slider)->SetValue(0);
    EXPECT_FALSE(Record().*c.on);
    EXPECT_FALSE((screen.*c.toggle)->IsOn());
    // The whole list is compared: the volume comes first, then the switch, and moving the switch
    // along adds no further entry.
    EXPECT_EQ(events, (std::vector<std::string>{name + " volume 0", name + " off"}));

    events.clear();
    (screen.*c.toggle)->SetIsOn(true);
    EXPECT_TRUE(Record().*c.on);
    EXPECT_FLOAT_EQ(Record().*c.volume, 1);
    EXPECT_FLOAT_EQ((screen.*c.slider)->value(), 1);
    // Only the first and the last entry are fixed here. Full volume has to arrive first, because a
    // channel switched on at volume 0 would still be silent.
    EXPECT_EQ(events.front(), name + " volume 100") << "the volume comes back before the switch is announced";
    EXPECT_EQ(events.back(), name + " on");

    // Switched off with a volume: raising the volume switches it on again; the volume stays.
    (screen.*c.toggle)->SetIsOn(false);
    // Switching off leaves the volume alone, so the slider keeps the player's level while the
    // channel is silent.
    EXPECT_FLOAT_EQ(Record().*c.volume, 1);
    (screen.*c.slider)->SetValue(0.4f);
    // The slider goes from 1 to 0.4 here, so setting a value above zero is enough to switch the
    // channel on, even a lower one than before.
    EXPECT_TRUE(Record().*c.on);
    EXPECT_FLOAT_EQ(Record().*c.volume, 0.4f);
  }
}

// Here the silence comes from the stored record and not from a slider moved earlier, so the
// switching on cannot depend on something the screen remembered.
TEST_F(SettingsScreenTest, RaisingTheSoundFromZeroSwitchesItOn) {
  Record().soundOn = false;
  Record().soundVolume = 0;
  UI_Settings& screen = Build();
  screen.soundSlider->SetValue(0.3f);
  EXPECT_TRUE(Record().soundOn);
  EXPECT_TRUE(screen.soundToggle->IsOn());
  EXPECT_EQ(events, (std::vector<std::string>{"sound volume 30", "sound on"}));
}

TEST_F(SettingsScreenTest, VibrationOnGivesOneHalfSecondSampleAndOffNone) {
  UI_Settings& screen = Build();
  auto& vibrator = static_cast<engine::LogVibrator&>(engine::PlatformServices::Get().vibrator());
  // Closed, the screen takes no touches.
  EXPECT_EQ(engine::ui::UISystem::Get().Raycast(screen_touch::MiddleOf(screen.vibrationToggle->gameObject())), nullptr);
  screen.OpenSettings();
  // The opening needs a moment before the screen takes touches.
  RunSeconds(0.3);
  ASSERT_TRUE(screen_touch::Tap(app(), screen.vibrationToggle->gameObject()));
  EXPECT_TRUE(Record().vibrationOn);
  EXPECT_TRUE(Korvel::Vibration::isOn);
  // The first tap switches on and gives the one sample; the count must still be 1 after the second
  // tap, which switches off.
  EXPECT_EQ(vibrator.count(), 1);
  EXPECT_EQ(vibrator.lastMilliseconds(), 500);
  ASSERT_TRUE(screen_touch::Tap(app(), screen.vibrationToggle->gameObject()));
  EXPECT_FALSE(Record().vibrationOn);
  EXPECT_EQ(vibrator.count(), 1) << "switching it off does not vibrate";
}

TEST_F(SettingsScreenTest, ReducedMotionIsATouchAwayAndReachesTheLiveRecord) {
  // Set before Build(), because the switch takes its first state from the record.
  Record().reducedMotion = true;  // as read from the file: the switch shows it
  UI_Settings& screen = Build();
  screen.OpenSettings();
  RunSeconds(0.3);
  EXPECT_TRUE(screen.reducedMotionToggle->IsOn());
  ASSERT_TRUE(screen_touch::Tap(app(), screen.reducedMotionToggle->gameObject()));
  // Two taps cover both directions, off and then on again, each compared with the live record.
  EXPECT_FALSE(Record().reducedMotion) << "the shakes and the edge flash read this record";
  ASSERT_TRUE(screen_touch::Tap(app(), screen.reducedMotionToggle->gameObject()));
  EXPECT_TRUE(Record().reducedMotion);
}

TEST_F(SettingsScreenTest, OpensOverEverythingAndClosesFromTheBackdropTheButtonOrTheBackKey) {
  UI_Settings& screen = Build();
  EXPECT_FALSE(screen.touchBack->activeSelf());
  EXPECT_FLOAT_EQ(screen.settingsPanelGroup->alpha(), 0);
  enum class Way { Backdrop, Button, BackKey };
  // The same screen is opened three times, so each round also shows that the way of closing before
  // it left the screen fit to open again.
  for (Way way : {Way::Backdrop, Way::Button, Way::BackKey}) {
    screen.OpenSettings();
    RunSeconds(0.4);
    EXPECT_TRUE(screen.touchBack->activeSelf());
    EXPECT_FLOAT_EQ(screen.settingsPanelGroup->alpha(), 1);
    if (way == Way::Backdrop) {
      // The dimmed corner, away from the window.
      engine::ui::UISystem::Get().UpdateLayout();
      // Press and release go into separate frames, so that the input sees a full touch. The point
      // (4, 4) lies in the corner of the screen.
      engine().input().Push({engine::PointerAction::Down, 3, {4, 4}});
      RunFrames(1);
      engine().input().Push({engine::PointerAction::Up, 3, {4, 4}});
      RunFrames(1);
    } else if (way == Way::Button) {
      ASSERT_TRUE(screen_touch::Tap(app(), screen.backButton->gameObject()));
    } else {
      engine().input().PushKey(engine::Input::KeyEscape, true);
      RunFrames(1);
      // The release is pushed as well, so the key does not stay held down.
      engine().input().PushKey(engine::Input::KeyEscape, false);
    }
    // IsOpen() changes at once, while the touch cover and the alpha follow when the closing has
    // played, hence the wait before they are checked.
    EXPECT_FALSE(screen.IsOpen());
    RunSeconds(0.4);
    EXPECT_FALSE(screen.touchBack->activeSelf());
    EXPECT_FLOAT_EQ(screen.settingsPanelGroup->alpha(), 0);
  }
}

TEST_F(SettingsScreenTest, TheCreditsTabIsOfferedOnlyWhenEnabled) {
  UI_Settings& screen = Build();
  // Index 0 is the settings page and index 1 the credits page. Their activeSelf is checked because
  // it tells which page is chosen even while the screen is closed.
  engine::GameObject& settingsPage = *screen.panelSelection->panelItems[0].PanelContainer;
  engine::GameObject& creditsPage = *screen.panelSelection->panelItems[1].PanelContainer;
  EXPECT_FALSE(screen.selectionContainer->activeInHierarchy()) << "no tab buttons in the game scene";
  EXPECT_TRUE(settingsPage.activeSelf());
  EXPECT_FALSE(creditsPage.activeSelf());

  screen.EnableCredits(true);
  screen.OpenSettings();
  RunSeconds(0.4);
  ASSERT_TRUE(screen.selectionContainer->activeInHierarchy());
  ASSERT_TRUE(screen_touch::Tap(app(), screen.panelSelection->panelItems[1].SelectionTouch->gameObject()));
  EXPECT_TRUE(creditsPage.activeSelf());
  EXPECT_FALSE(settingsPage.activeSelf());
  EXPECT_FALSE(screen.panelSelection->panelItems[1].SelectionButton->IsInteractable()) << "the open tab";
  // Enabling again opens the default tab.
  screen.EnableCredits(true);
  // No frame runs in between: EnableCredits() itself goes back to the settings page, even from the
  // open credits.
  EXPECT_TRUE(settingsPage.activeSelf());
}

TEST_F(SettingsScreenTest, ThePagesOpenOnlyAsWebAddresses) {
  UI_Settings& screen = Build();
  // A cast to a reference throws std::bad_cast if the service is of another type, so the test
  // fails here and not later.
  auto& local = dynamic_cast<engine::LocalUsageStatistics&>(engine::PlatformServices::Get().usageStatistics());
  EXPECT_FALSE(content->gamePData->makerWebPage.empty());

  screen.webSiteButton->Press();
  local.SetPersonalDataAddress("https://privacy.example/me");
  screen.dataPrivacyButton->Press();
  RunFrames(1);  // the privacy page's answer comes back after the frame
  // The headless backend notes each address it is asked to open, in order: the web page of the
  // first press, then the privacy page.
  EXPECT_EQ(backend().openedAddresses,
            (std::vector<std::string>{content->gamePData->makerWebPage, "https://privacy.example/me"}));

  backend().openedAddresses.clear();
  local.SetPersonalDataAddress("file:///etc/passwd");
  screen.dataPrivacyButton->Press();
  RunFrames(1);
  // The shipped content is shared and const, so the web page is changed in a copy. GlobalData then
  // hands out that copy, and the button must read the address when pressed, not when the screen
  // was built.
  auto game = std::make_shared<Korvel::GamePData>(*content->gamePData);
  game->makerWebPage = "javascript:alert(1)";
  Korvel::GlobalData::Instance()->gameData = game;
  screen.webSiteButton->Press();
  EXPECT_TRUE(backend().openedAddresses.empty());
  // The two refusals are logged differently: the privacy page reports a failed address, while the
  // web page's warning quotes what it would not open.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Failed to get data privacy page URL: "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused to open \"javascript:alert(1)\""));
}

// A platform that asks the player before it shows notifications, as the browser does.
class AskingNotifications final : public engine::NotificationService {
 public:
  void RegisterChannel(const engine::NotificationChannel&) override {}
  std::vector<engine::NotificationChannel> channels() const override { return {}; }
  int Schedule(const engine::Notification&) override { return 1; }
  void CancelAll() override {}
  std::vector<engine::Notification> Pending() const override { return {}; }
  Permission permission() const override { return answer; }
  // Only counts the request and leaves answer at NotAsked, so a bell that disappears afterwards
  // does so because the question was put, not because it was answered.
  void AskPermission() override { ++asked; }
  Permission answer = Permission::NotAsked;
  int asked = 0;
};

TEST_F(SettingsScreenTest, TheBellAsksForNotificationsOnlyFromATouchAndOnlyWhereThePlatformAsks) {
  // The desktop's notifications need no leave: no bell.
  UI_Settings& desktop = Build();
  EXPECT_FALSE(desktop.notificationsButton->gameObject().activeSelf());
  // The first screen has to be gone before the second is built; the frame lets the destruction
  // take effect.
  engine::Destroy(&desktop.gameObject());
  RunFrames(1);

  auto service = std::make_unique<AskingNotifications>();
  // Taken before the service is moved into PlatformServices, which owns it from then on; the
  // reference serves to read the count.
  AskingNotifications& asking = *service;
  engine::PlatformServices::Get().SetNotifications(std::move(service));
  UI_Settings& screen = Build();
  EXPECT_EQ(asking.asked, 0);  // not on showing the screen
  screen.OpenSettings();
  RunSeconds(0.5);
  ASSERT_TRUE(screen.notificationsButton->gameObject().activeInHierarchy());
  ASSERT_TRUE(screen_touch::Tap(app(), screen.notificationsButton->gameObject()));
  EXPECT_EQ(asking.asked, 1);
  EXPECT_FALSE(screen.notificationsButton->gameObject().activeSelf());
}

}  // namespace
