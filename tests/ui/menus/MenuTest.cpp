// The menu scene's screens, headless: the real menu scene over the persistent root with a fresh
// record (shaped per test before the scene loads), touched through the input path.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "ShippedContent.h"
#include "TouchSupport.h"
#include "core/GlobalData.h"
#include "core/GlobalMethod.h"
#include "core/PlayerData.h"
#include "core/SceneReferences.h"
#include "engine/core/Engine.h"
#include "flow/SceneLoader.h"
#include "mission/LevelManager.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_MapMenu.h"

namespace {

using Korvel::PlayerData;
using Korvel::UI_MainMenu;
using Korvel::UI_MapMenu;
using Panel = UI_MainMenu::PanelName;

// The tests work in three steps: shape PlayerData::current, call OpenMenu(), then move about with
// Show() and Tap(). Map() and Marker() read the menu scene's instance, so they can be used only
// after OpenMenu().
class MenuTest : public EngineTest {
 protected:
  // The record is prepared here, before the test body runs, so what a test writes into
  // PlayerData::current is not overwritten. The game scene is registered without visuals because
  // the launch test really loads it.
  void SetUp() override {
    content = test_support::ShippedContent();
    Korvel::CreatePersistentRoot(engine(), content);
    Korvel::PreparePlayerRecord(*content);
    Korvel::RegisterGameScene(engine(), content, Korvel::GameSceneSettings{.visuals = false});
  }
  // Missions before `upTo` completed with `stars` each (capped at 3), mission `upTo` unlocked.
  void Progress(int upTo, int stars) {
    // Writes indices 0 to upTo - 1; index upTo gets nothing but its unlocked flag, so upTo must be
    // below the number of missions. Progress(8, 3) completes missions 1 to 8 and opens mission 9.
    for (int i = 0; i < upTo; ++i) PlayerData::current.levelDatas[size_t(i)] = {true, true, 1000, stars};
    PlayerData::current.levelDatas[size_t(upTo)].unlocked = true;
  }
  // Returns void because the ASSERT_ macros need it. The frames after LoadScene come first, since
  // both instances are expected to exist once the scene has run.
  void OpenMenu() {
    engine().LoadScene(Korvel::SceneReferences::MenuScene);
    RunFrames(3);
    ASSERT_TRUE(UI_MainMenu::Instance());
    ASSERT_TRUE(Map());
  }
  UI_MainMenu& Menu() { return *UI_MainMenu::Instance(); }
  UI_MapMenu* Map() { return UI_MapMenu::instance(); }
  // The index counts from zero while the titles count from one: Marker(8) is mission 9.
  Korvel::UI_LevelSelection& Marker(int i) { return *Map()->missionSelections[size_t(i)].LevelSelection; }
  bool Tap(const engine::GameObject& widget) {
    return test_support::Tap(engine(), widget, [this] { RunFrames(1); });
  }
  // An unset reference gives false, so ASSERT_TRUE(Tap(...)) reports a failed test instead of
  // following a null.
  bool Tap(const engine::Ref<Korvel::UI_Touch>& touch) { return touch && Tap(touch->gameObject()); }
  // Selected, with its opening played.
  void Show(Panel panel) {
    // Panels other than the map and the customization are reached with the back button.
    // Show(Panel::Menu) therefore works only where that button is on screen, not from the start
    // panel itself.
    engine::Ref<Korvel::UI_Touch> button = panel == Panel::Map             ? Menu().mapButton
                                           : panel == Panel::Customization ? Menu().customizationButton
                                                                           : Menu().backButton;
    ASSERT_TRUE(Tap(button));
    RunSeconds(0.5);
    ASSERT_EQ(Menu().lastPanel(), panel);
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  // Looks at the "Content" child and not at the animator's own object, which may stay active while
  // its panel is closed. The child must exist, as the result of Find is used unchecked.
  static bool Shown(const engine::Ref<engine::Animator>& anim) {
    return anim && anim->gameObject().transform().Find("Content")->gameObject().activeInHierarchy();
  }

  std::shared_ptr<const Korvel::Content> content;
};

// The route is start, map, start, customization, map. The counters show that the first three steps
// announce nothing about the shop's opening or closing before the customization panel comes up.
TEST_F(MenuTest, BackButtonCameraAndShopFollowThePanels) {
  OpenMenu();
  int shopOpened = 0, shopClosed = 0;
  Menu().OpenShopEvent.Subscribe([&] { ++shopOpened; });
  Menu().CloseShopEvent.Subscribe([&] { ++shopClosed; });
  EXPECT_EQ(Menu().lastPanel(), Panel::Menu) << "a start from the launcher opens on the start panel";
  EXPECT_FALSE(Shown(Menu().backButtonAnim));
  EXPECT_TRUE(Menu().menuCameraActive());

  Show(Panel::Map);
  EXPECT_TRUE(Shown(Menu().backButtonAnim));
  EXPECT_FALSE(Menu().menuCameraActive()) << "the map has no camera orbit";
  ASSERT_TRUE(Menu().menuCamera);
  // Two separate states are compared: menuCameraActive() and the active flag of menuCamera. Both
  // are off on the map and both are on in the customization panel.
  EXPECT_FALSE(Menu().menuCamera->active);
  Show(Panel::Menu);
  EXPECT_FALSE(Shown(Menu().backButtonAnim));
  EXPECT_TRUE(Menu().menuCameraActive());

  Show(Panel::Customization);
  EXPECT_TRUE(Menu().menuCamera->active) << "the hangar turret can be turned";
  EXPECT_EQ(shopOpened, 1);
  EXPECT_EQ(shopClosed, 0);
  EXPECT_TRUE(Shown(Menu().backButtonAnim));
  EXPECT_TRUE(Menu().menuCameraActive());
  // From the customization panel straight on to the map: the shop closes.
  ASSERT_TRUE(Tap(Menu().customizationMapButton));
  RunSeconds(0.5);
  EXPECT_EQ(Menu().lastPanel(), Panel::Map);
  EXPECT_EQ(shopClosed, 1);
  EXPECT_FALSE(Menu().menuCameraActive());
  EXPECT_FALSE(Menu().menuCamera->active);
  // Only one panel's content is on at a time.
  int open = 0;
  // Each bool adds 0 or 1, so the sum is the number of open panels. The half second before it
  // gives the panel being left time to switch its content off.
  for (const auto& panel : Menu().panels) open += Shown(panel.Anim);
  EXPECT_EQ(open, 1);
}

TEST_F(MenuTest, TheCorporationCornerShowsEachCorporationForTwoAndAHalfSeconds) {
  // One corporation alone gets points, so the text "7" can belong to index 1 and to no other; the
  // others are expected to show "0".
  PlayerData::current.corporationDatas[1].corporationPoints = 7;
  OpenMenu();
  const auto& corporations = Korvel::GlobalData::Instance()->CorporationsDataDic();
  ASSERT_EQ(corporations.size(), 4u);
  // Taken after OpenMenu(), a few frames into the cycle. The alpha ranges in the table are wide at
  // the fades to take up that small offset.
  const double start = engine().time().time;
  const auto& group = *Menu().corporationGroup;
  const auto& points = *Menu().corporationPointsText;
  // Seconds into the cycle; the group's alpha then; which corporation is shown.
  struct Moment {
    double at;
    float minAlpha, maxAlpha;
    int corporation;
  };
  // With 2.5 s per corporation, four of them make a 10 s cycle. At 7.4 s index 2 is at its end
  // (7.4 / 2.5 = 2.96), at 8.0 s index 3 is up, and at 10.25 s index 0 is fading in again. At 2.35
  // s the group is already invisible but still carries index 0: the change waits until nothing can
  // be seen.
  const Moment moments[] = {
      {0.25, 0.3f, 0.7f, 0}, {1.0, 1, 1, 0}, {1.95, 1, 1, 0}, {2.12, 0.3f, 0.7f, 0}, {2.35, 0, 0, 0},
      {2.75, 0.3f, 0.7f, 1}, {3.5, 1, 1, 1}, {7.4, 0, 0, 2},  {8.0, 0.9f, 1, 3},     {10.25, 0.3f, 0.7f, 0},
  };
  for (const Moment& m : moments) {
    // Time only runs forward, so the moments have to stay in ascending order.
    RunUntil([&] { return engine().time().time - start >= m.at; }, 20);
    const auto* shown = corporations.at(Korvel::CorporationName(m.corporation));
    EXPECT_GE(group.alpha(), m.minAlpha - 0.05f) << "at " << m.at << " s";
    EXPECT_LE(group.alpha(), m.maxAlpha + 0.05f) << "at " << m.at << " s";
    EXPECT_EQ(points.color(), shown->corporationColor) << "at " << m.at << " s";
    EXPECT_EQ(points.text(), m.corporation == 1 ? "7" : "0") << "at " << m.at << " s";
  }
}

// Missions 1 to 8 are completed, which makes mission 9 the current one and index 8 the marker to
// centre on.
TEST_F(MenuTest, TheMapCentresOnTheCurrentMissionOnItsFirstOpeningOnly) {
  Progress(8, 3);
  OpenMenu();
  Show(Panel::Map);
  auto& scroll = *Map()->scrollRect;
  EXPECT_TRUE(test_support::Reaches(Marker(8).gameObject())) << "mission 9 is in view";
  EXPECT_FALSE(test_support::Reaches(Marker(0).gameObject())) << "mission 1 is far below";
  EXPECT_FALSE(Map()->selecting);

  scroll.SetVerticalNormalizedPosition(0);  // the player scrolls down to mission 1
  Show(Panel::Menu);
  Show(Panel::Map);
  // Position 0 is the bottom of the chart. Had the second opening centred again, mission 9 would
  // be in view and mission 1 out of it, as after the first.
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0) << "a second opening leaves the chart where it was";
  EXPECT_TRUE(test_support::Reaches(Marker(0).gameObject()));
}

TEST_F(MenuTest, WithEveryMissionCompletedTheMapOpensOnTheLastOne) {
  // Progress() leaves the last mission merely unlocked, so the next line completes it by hand.
  // With ten missions it would fill indices 0 to 8 and the extra line index 9. No mission is then
  // left to be the current one.
  Progress(int(content->levelDatas.size()) - 1, 3);
  PlayerData::current.levelDatas[content->levelDatas.size() - 1] = {true, true, 1000, 3};
  OpenMenu();
  Show(Panel::Map);
  EXPECT_TRUE(test_support::Reaches(Marker(int(content->levelDatas.size()) - 1).gameObject()));
}

TEST_F(MenuTest, AMissionWaitingForStarsSaysHowManyItNeeds) {
  // Mission 7 asks for mission 6 and 12 stars: 11 are held.
  Progress(6, 2);
  // Progress() has just unlocked mission 7; taking that back leaves the decision to the menu. The
  // stars come to 6 x 2 = 12, and cutting mission 1 from two to one makes 11, one short.
  PlayerData::current.levelDatas[6].unlocked = false;
  PlayerData::current.levelDatas[0].stars = 1;
  OpenMenu();
  Show(Panel::Map);
  Korvel::UI_LevelSelection& seventh = Marker(6);
  EXPECT_TRUE(seventh.needStars());
  // The marker has three looks, and waiting for stars excludes the other two: neither the lock nor
  // the level's own content may show beside the star.
  EXPECT_TRUE(Shown(seventh.starImage));
  EXPECT_FALSE(Shown(seventh.lockedImage));
  EXPECT_FALSE(Shown(seventh.levelContainer));
  // Link i leads to the mission at index i + 1, so link 5 ends at mission 7 and link 4 at mission
  // 6, which is open.
  EXPECT_FALSE(Map()->missionLinks[5]->lit()) << "the link to mission 7 stays dark until the 12th star";
  EXPECT_TRUE(Map()->missionLinks[4]->lit());

  ASSERT_TRUE(Tap(seventh.levelButton));
  RunSeconds(0.4);
  EXPECT_TRUE(Shown(Map()->infoWindow->block));
  EXPECT_EQ(Map()->infoTitleText->text(), "MISSION LOCKED");
  // text() returns the string with its colour tag, so the markup is part of the comparison.
  EXPECT_EQ(Map()->infoText->text(), "<color=#ffaa00>12</color> stars are required to access the mission.");
  EXPECT_FALSE(Map()->selectLevel) << "no card for a locked mission";
  ASSERT_TRUE(Tap(Map()->infoWindow->closeButton));
  EXPECT_FALSE(Shown(Map()->infoWindow->block));

  // A plain locked mission takes the touch and does nothing (once the window has gone: while it
  // closes it still covers the middle of the chart).
  RunSeconds(0.5);
  ASSERT_TRUE(Tap(Marker(7).levelButton));
  RunSeconds(0.4);
  EXPECT_FALSE(Shown(Map()->infoWindow->block));
  EXPECT_FALSE(Map()->selectLevel);
}

// Six missions with two stars each give exactly 12, so reaching the required number is enough. The
// flag is cleared first; finding it set after OpenMenu() proves that the menu did it.
TEST_F(MenuTest, TheTwelfthStarOpensMissionSevenAndLightsItsLink) {
  Progress(6, 2);
  PlayerData::current.levelDatas[6].unlocked = false;
  OpenMenu();
  EXPECT_TRUE(Marker(6).playerLevelData().unlocked) << "the menu's unlock pass opened it";
  EXPECT_FALSE(Marker(6).needStars());
  EXPECT_TRUE(Map()->missionLinks[5]->lit());
  EXPECT_FALSE(Map()->missionLinks[6]->lit());
}

// Three stages of a mission: completed with three stars leaves nothing to win, completed with two
// leaves the stars' credit, and not yet completed leaves both credits.
TEST_F(MenuTest, TheCardShowsWhatIsStillToWin) {
  PlayerData::current.levelDatas[0] = {true, true, 0, 3};
  PlayerData::current.levelDatas[1] = {true, true, 0, 2};
  PlayerData::current.levelDatas[2] = {true, false, 0, 0};
  OpenMenu();
  Show(Panel::Map);
  struct Case {
    int mission;
    bool prime, starsCredit;
  };
  for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, true}}) {
    // The card is not closed between the cases, so the second and third also show that an open
    // card is filled anew, with the containers switched both on and off.
    Map()->SelectLevel(Marker(c.mission));
    RunSeconds(0.4);
    const Korvel::LevelData& level = *content->levelDatas[size_t(c.mission)];
    // The choice goes into the static LevelManager::currentLevel, whose levelID counts from zero
    // while the title adds one.
    EXPECT_EQ(Korvel::LevelManager::currentLevel->levelID, c.mission);
    EXPECT_EQ(Map()->levelTitleText->text(), "MISSION " + std::to_string(c.mission + 1));
    EXPECT_EQ(Shown(Map()->primeCreditContainer), c.prime) << "mission " << c.mission + 1;
    EXPECT_EQ(Shown(Map()->starsCreditContainer), c.starsCredit) << "mission " << c.mission + 1;
    EXPECT_EQ(Map()->highScoreText->text(), "0 / " + Korvel::GlobalMethod::DisplayCredit(level.levelScore));
    EXPECT_EQ(Map()->scoreSlider->value(), 0);
    if (c.prime) {
      EXPECT_EQ(Map()->primeCreditText->text(), "+ " + Korvel::GlobalMethod::DisplayCredit(level.primeCredit));
    }
  }
  ASSERT_TRUE(Tap(Map()->closeButton));
  RunSeconds(0.4);
  EXPECT_FALSE(Map()->selectLevel);
  EXPECT_FALSE(Shown(Map()->levelSelectAnim));
}

TEST_F(MenuTest, ATouchWhileTheChartScrollsByItselfIsSwallowed) {
  Progress(3, 3);
  OpenMenu();
  Show(Panel::Map);
  // The chart is sent towards mission 1 while mission 4 is the one to be touched. The selecting
  // flag is up as soon as ScrollTo returns, before a frame has run.
  Map()->ScrollTo(*Marker(0).gameObject().GetComponent<engine::ui::RectTransform>(), true);
  EXPECT_TRUE(Map()->selecting);
  RunFrames(1);
  std::string landsOn;
  EXPECT_FALSE(test_support::Reaches(Marker(3).gameObject(), &landsOn));
  // Reaches() gives the name of the object that took the touch, which shows that a cover over the
  // chart stopped it and not a marker out of view.
  EXPECT_EQ(landsOn, "MapBlock");
  Map()->SelectLevel(Marker(3));  // and a call that gets through anyway is refused
  EXPECT_FALSE(Map()->selectLevel);
  RunSeconds(0.7);
  EXPECT_FALSE(Map()->selecting);
  // The same marker answers once selecting has dropped, so the refusal lasts no longer than the
  // scroll.
  ASSERT_TRUE(Tap(Marker(3).levelButton));
  EXPECT_TRUE(Map()->selectLevel);
}

TEST_F(MenuTest, TwoTouchesOnPlayLaunchOneRun) {
  OpenMenu();
  Show(Panel::Map);
  int launches = 0;
  Korvel::GameMenu::OnLaunchGame.Subscribe([&] { ++launches; });
  ASSERT_TRUE(Tap(Marker(0).levelButton));
  RunSeconds(0.4);
  ASSERT_TRUE(Tap(Map()->playButton));
  // The fade out already takes a second finger; a press that gets through anyway launches nothing.
  EXPECT_FALSE(test_support::Reaches(Map()->playButton->gameObject()));
  // Press() calls the button directly, past the covering fade, so the count stays at one only if
  // the launch itself refuses a second start.
  Map()->playButton->Press();
  EXPECT_EQ(launches, 1);
  EXPECT_TRUE(Korvel::SceneLoader::IsLoadingScene());
  ASSERT_TRUE(RunUntil([&] { return engine().activeScene().name() == Korvel::SceneReferences::GameScene; }, 10));
  // Counted again once the game scene is active, to catch a launch that comes late during the
  // loading.
  EXPECT_EQ(launches, 1);
}

}  // namespace
