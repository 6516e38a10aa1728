// The menu as a player walks it, from the launcher, by touches: the map, a locked mission, the
// card of mission 1, a won run and back on the map with what it opened.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LauncherTestSupport.h"
#include "TextFit.h"
#include "TouchSupport.h"
#include "core/PlayerData.h"
#include "economy/GameFeedback.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "flow/OptOutHandler.h"
#include "flow/UI_InternetConnection.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "persistence/DataSaver_JSON.h"
#include "persistence/SettingsManager.h"
#include "scenes/Autopilot.h"
#include "scenes/ControlLookup.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/UI_Dashboard.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/menus/UI_MenuFeedback.h"
#include "ui/menus/UI_Settings.h"

namespace {

using Korvel::PlayerData;
using Korvel::UI_MainMenu;
using Korvel::UI_MapMenu;

// Helpers for walking the screens by touch. They ask for the current engine and menu at each call,
// so they keep working after a new start or a scene change.
class MenuWalk : public launcher_test::GameStartsTest {
 protected:
  // An empty reference gives false instead of a crash, so ASSERT_TRUE reports a missing button
  // like a failed tap. The callback lets the tap run frames between its steps.
  bool Tap(const engine::Ref<Korvel::UI_Touch>& touch) {
    return touch && test_support::Tap(engine(), touch->gameObject(), [this] { RunFrames(1); });
  }
  // Counts unscaled time, so it also ends while the game's own time is slowed or stopped. The
  // extra second is only a limit for RunUntil.
  void Wait(double seconds) {
    const double until = engine().time().unscaledTime + seconds;
    RunUntil([&] { return engine().time().unscaledTime >= until; }, seconds + 1);
  }
  // A missing object counts as hidden, so a false result does not prove that the object exists.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  // Counts from zero: Marker(0) is mission 1. The map must be loaded, and a reference kept from
  // one visit belongs to that menu scene, so ask again after coming back.
  Korvel::UI_LevelSelection& Marker(int i) {
    return *UI_MapMenu::instance()->missionSelections[size_t(i)].LevelSelection;
  }
};

// Compares the same markers and links before and after the win. The lock on mission 2 is checked
// first, so its opening at the end is known to come from this run.
TEST_F(MenuWalk, LauncherMenuMapMissionOneAndBackOnTheMapWithItsStars) {
  // The very first start goes into mission 1; leaving it there makes the next start a usual one.
  Start();
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::GameScene));
  // Quitting saves the record with its first start used up, which is what sends the next start to
  // the menu.
  Quit();
  Start();
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::MenuScene));
  Wait(1.2);  // the fade from black takes touches until it is over
  UI_MainMenu* menu = UI_MainMenu::Instance();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->lastPanel(), UI_MainMenu::PanelName::Menu);

  ASSERT_TRUE(Tap(menu->mapButton));
  Wait(0.5);
  UI_MapMenu& map = *UI_MapMenu::instance();
  EXPECT_FALSE(menu->menuCameraActive());
  Korvel::UI_LevelSelection& second = Marker(1);
  // The record and the look are checked apart: the mission is locked in the data, and the marker
  // shows the lock in place of its level container.
  EXPECT_FALSE(second.playerLevelData().unlocked);
  EXPECT_TRUE(Shown(second.lockedImage)) << "mission 2 shows its lock";
  EXPECT_FALSE(Shown(second.levelContainer));
  // Link 0 leads to mission 2, so it stays dark as long as that mission is locked.
  EXPECT_FALSE(map.missionLinks[0]->lit());
  // The touch itself has to land, or the missing card would prove nothing about the lock.
  ASSERT_TRUE(Tap(second.levelButton));
  EXPECT_FALSE(map.selectLevel) << "a locked mission opens no card";

  ASSERT_TRUE(Tap(Marker(0).levelButton));
  Wait(0.4);
  test_support::ExpectSceneTextsInsideTheirBoxes(engine());  // the map with mission 1's card
  ASSERT_TRUE(map.selectLevel);
  EXPECT_EQ(map.levelTitleText->text(), "MISSION 1");
  // IDs count from zero and titles from one, so "MISSION 1" has ID 0. Opening the card already
  // sets the current level, before play is tapped.
  EXPECT_EQ(Korvel::LevelManager::currentLevel->levelID, 0);
  ASSERT_TRUE(Tap(map.playButton));
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::GameScene));

  // The autopilot wins mission 1; continue leads home.
  engine::GameObject& pilot = engine().CreateGameObject("Autopilot");
  pilot.AddComponent<Korvel::Autopilot>();
  // The instance is tested first because the condition reads through it. The wait ends at a defeat
  // too, hence the check of levelCompleted.
  ASSERT_TRUE(
      RunUntil([] { return Korvel::GameController::instance() && Korvel::GameController::instance()->gameStop; }, 900));
  Korvel::GameController& game = *Korvel::GameController::instance();
  ASSERT_TRUE(game.levelCompleted) << "the autopilot lost mission 1";
  engine().Destroy(&pilot);
  // Copied here for comparison with the map later. At least one star is required, as with none the
  // map would look the same as before the win.
  const int stars = PlayerData::current.levelDatas[0].stars;
  ASSERT_GT(stars, 0);
  Korvel::UI_Victory& victory = *Korvel::MissionHudOf(game)->victory;
  // The window opens some time after the game stops, so its button can be tapped only once it is
  // displayed.
  ASSERT_TRUE(RunUntil([&] { return victory.Displayed(); }, 20));
  Wait(1);
  ASSERT_TRUE(Tap(victory.continueButton));
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::MenuScene));
  Wait(1.2);

  // Straight on the map, without the opening animation.
  menu = UI_MainMenu::Instance();
  // Fetched again because the menu scene was loaded anew; the pointer from before the mission
  // belongs to the earlier one.
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->lastPanel(), UI_MainMenu::PanelName::Map);
  for (const auto& panel : menu->panels)
    if (panel.panelName == UI_MainMenu::PanelName::Map) {
      EXPECT_TRUE(panel.Anim->GetBool("InstantOpen"));
    }
  UI_MapMenu& home = *UI_MapMenu::instance();
  Korvel::UI_LevelSelection& first = Marker(0);
  // Star k is filled exactly when k is below the count: with 2 stars, k = 0 and 1 carry the fill
  // sprite and k = 2 does not.
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(first.stars[size_t(k)]->sprite() == first.starFill, k < stars) << "star " << k + 1;
  EXPECT_TRUE(Marker(1).playerLevelData().unlocked);
  EXPECT_TRUE(Shown(Marker(1).levelContainer));
  EXPECT_FALSE(Shown(Marker(1).lockedImage));
  EXPECT_TRUE(home.missionLinks[0]->lit()) << "the link to mission 2 lights";
  // The next link stays dark, because winning mission 1 does not open mission 3.
  EXPECT_FALSE(home.missionLinks[1]->lit());
  EXPECT_TRUE(test_support::Reaches(Marker(1).gameObject())) << "the map shows the new mission";
}

// Follows one switch through memory and file: the tap changes the running settings at once, and
// the stored copy is read after the back button has closed the window.
TEST_F(MenuWalk, TheOptionsButtonOpensTheSettingsWithCreditsAndASwitchIsSavedOnClosing) {
  Start();
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::GameScene));
  Quit();
  Start();
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::MenuScene));
  Wait(1.2);
  Korvel::UI_Settings& settings = *Korvel::UI_Settings::Instance();
  EXPECT_FALSE(settings.IsOpen());
  engine::GameObject* canvas = engine().Find("Menu");
  // Both the canvas and its component are required here, since the next line reads the button
  // through them.
  ASSERT_TRUE(canvas && canvas->GetComponent<Korvel::GameMenu>());
  ASSERT_TRUE(Tap(canvas->GetComponent<Korvel::GameMenu>()->optionButton));
  Wait(0.5);
  ASSERT_TRUE(settings.IsOpen());
  EXPECT_TRUE(settings.selectionContainer->activeInHierarchy()) << "the credits tab is offered in the menu";
  test_support::ExpectSceneTextsInsideTheirBoxes(engine());
  // Calls the shared tap directly with the toggle's object, as the fixture's Tap takes a UI_Touch
  // reference.
  ASSERT_TRUE(test_support::Tap(engine(), settings.soundToggle->gameObject(), [this] { RunFrames(1); }));
  EXPECT_FALSE(Korvel::SettingsManager::gameSettings.soundOn);
  ASSERT_TRUE(Tap(settings.backButton));
  EXPECT_FALSE(settings.IsOpen());
  // Loaded from disk past the SettingsManager, so the value in memory cannot hide a missing save.
  auto stored = Korvel::DataSaver_JSON::LoadData<Korvel::GameSettings>("GameSettings");
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->soundOn);
}

// The very first start plays mission 1; the autopilot wins it untouched, which pays the
// no-damage achievement. Its notice waits for the menu, whose banner shows it after the notice of
// the victory.
TEST_F(MenuWalk, AnAchievementEarnedInPlayShowsOnTheMenusBanner) {
  Start();
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::GameScene));
  // The first start's data-privacy window holds the game until it is answered.
  ASSERT_TRUE(RunUntil([] { return Korvel::OpenPrivacyWindow() != nullptr; }, 3));
  // Pressed by code, without a touch; the pilot is added once the game is no longer held.
  Korvel::OpenPrivacyWindow()->continueButton->Press();
  engine::GameObject& pilot = engine().CreateGameObject("Autopilot");
  pilot.AddComponent<Korvel::Autopilot>();
  ASSERT_TRUE(
      RunUntil([] { return Korvel::GameController::instance() && Korvel::GameController::instance()->gameStop; }, 900));
  Korvel::GameController& game = *Korvel::GameController::instance();
  ASSERT_TRUE(game.levelCompleted) << "the autopilot lost mission 1";
  engine().Destroy(&pilot);
  // Depends on a run without a hit. The message separates a pilot that was hit from a notice that
  // got lost.
  ASSERT_TRUE(PlayerData::current.achievementDatas[0].unlocked) << "the autopilot was hit: no achievement to show";
  // The messages are copied because the menu's banner empties the queue, and the copy is what the
  // shown texts are compared with.
  std::vector<std::string> queued;
  for (const Korvel::Feedback& f : Korvel::GameFeedback::Feedbacks()) queued.push_back(f.Message);
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0], "MISSION 1 COMPLETED");
  EXPECT_EQ(queued[1], "ACHIEVEMENT UNLOCKED\nWITHOUT A SCRATCH");

  Korvel::UI_Victory& victory = *Korvel::MissionHudOf(game)->victory;
  ASSERT_TRUE(RunUntil([&] { return victory.Displayed(); }, 20));
  Wait(1);
  ASSERT_TRUE(Tap(victory.continueButton));
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::MenuScene));
  engine::GameObject* bannerObject = engine().Find("Feedback");
  ASSERT_TRUE(bannerObject);
  Korvel::UI_MenuFeedback& banner = *bannerObject->GetComponent<Korvel::UI_MenuFeedback>();
  // One after the other, the victory first.
  std::vector<std::string> shown;
  // Notes a text only when it differs from the last one, so a notice that stays up for many frames
  // counts once. The text is read before the queue is tested, so the step that finds the queue
  // empty is still noted.
  ASSERT_TRUE(RunUntil(
      [&] {
        const std::string& text = banner.feedbackText->text();
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        return Korvel::GameFeedback::Feedbacks().empty();
      },
      15));
  // Equal lists mean that both notices appeared, in the queued order, with no other text between
  // them.
  EXPECT_EQ(shown, queued);
}

TEST_F(MenuWalk, WithoutANetworkTheMenuShowsTheConnectionNoticeAndTheGameDoesNot) {
  Start();
  // The cast holds because Start() builds its app on a HeadlessBackend. The network is cut before
  // the first frame, so the game never runs with a connection.
  auto& backend = static_cast<engine::HeadlessBackend&>(app().backend());
  backend.networkReachable = false;
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::GameScene));
  Wait(12);  // two rounds of the connection watch
  EXPECT_EQ(Korvel::ScreenState().find("connection=off"), std::string::npos);
  Quit();
  Start();
  // Each start has a backend of its own, so the network has to be cut again.
  auto& again = static_cast<engine::HeadlessBackend&>(app().backend());
  again.networkReachable = false;
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::MenuScene));
  // The limit of 11 seconds is shorter than the 12 the game scene was given, so the notice missing
  // there was not just late.
  ASSERT_TRUE(RunUntil([] { return Korvel::ScreenState().find("connection=off") != std::string::npos; }, 11));
  engine::GameObject* holder = engine().Find("InternetConnection");
  ASSERT_TRUE(holder);
  EXPECT_TRUE(holder->GetComponent<Korvel::UI_InternetConnection>()->canvas->activeInHierarchy());
  // The notice goes within two frames of the announcement, without waiting for another round of
  // the watch.
  again.AnnounceNetwork(true);
  RunFrames(2);
  EXPECT_EQ(Korvel::ScreenState().find("connection=off"), std::string::npos);
}

// Every panel's texts inside their boxes on phones of other shapes than the other tests': the
// 16:9 of the desktop window, a tall 20:9 phone and a wide 4:3 tablet. The record has played far
// (the most credits a record can hold, every mission played), where numbers are longest.
TEST_F(MenuWalk, EveryPanelsTextsFitPhonesAndTabletsOfOtherShapes) {
  struct Shape {
    int width, height;
  };
  Start();  // the very first start goes into mission 1
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::GameScene));
  // Saves the record of the first start, so every start in the loop below goes to the menu.
  Quit();
  for (const Shape shape : {Shape{1080, 1920}, Shape{1080, 2400}, Shape{1536, 2048}}) {
    SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
    Start();
    // Set after Start() has made the new engine and before any frame has run, so the menu scene is
    // built at this size.
    engine().screen().SetSize(shape.width, shape.height);
    ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::MenuScene));
    // 2147483647, ten digits. It is set once the menu has loaded, as loading the records would
    // replace it.
    PlayerData::current.credits = std::numeric_limits<int32_t>::max();  // the most a record holds
    for (auto& level : PlayerData::current.levelDatas) level = {true, true, 123456, 3};
    Wait(1.2);
    UI_MainMenu& menu = *UI_MainMenu::Instance();
    engine::GameObject* canvas = engine().Find("Menu");
    ASSERT_TRUE(canvas);
    // Compares proportions, as the canvas need not be measured in pixels: 1080 x 1920 gives
    // 0.5625, 1080 x 2400 gives 0.45 and 1536 x 2048 gives 0.75, far enough apart for the
    // tolerance of 0.01. Without the float casts the division would give 0.
    const engine::ui::Rect area = canvas->GetComponent<engine::ui::RectTransform>()->rect();
    ASSERT_NEAR(area.width / area.height, float(shape.width) / float(shape.height), 0.01f) << "laid out for the shape";
    // The panel's name joins the trace of the shape, so a failure tells both.
    auto expectFit = [this](const char* where) {
      SCOPED_TRACE(where);
      test_support::ExpectSceneTextsInsideTheirBoxes(engine());
    };
    expectFit("the start panel");
    // Panels are changed by code here, as only their layout is tested. The half second after each
    // change lets the panel open before it is measured.
    menu.SelectPanel(UI_MainMenu::PanelName::Map, false);
    Wait(0.5);
    expectFit("the map");
    // The expedition menu is reached through the map, so it is opened while the map is the chosen
    // panel.
    UI_MapMenu::instance()->expeditionMenu->SelectExpedition(0);
    Wait(0.5);
    expectFit("the expedition panel");
    menu.SelectPanel(UI_MainMenu::PanelName::Customization, false);
    Wait(0.5);
    expectFit("the shop");
    menu.SelectPanel(UI_MainMenu::PanelName::Menu, false);
    Wait(0.5);
    // Toggle() flips the state, so it counts on a closed dashboard; each pass calls it once, on a
    // fresh start.
    Korvel::UI_Dashboard::instance()->Toggle();
    Wait(0.5);
    expectFit("the dashboard");
  }
}

}  // namespace
