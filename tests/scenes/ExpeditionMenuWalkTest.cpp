// The expedition side of the menu as a player walks it, by touches, from the launcher: the
// expedition marker on the map, its panel with the contract, the launch into the game scene in
// expedition mode, the run lost and left, and the wait before the next contract across real quits
// and starts with the game's clock moved on and set back; home from the pause window during a run,
// and the autopilot playing on through the run's report.
#include <gtest/gtest.h>

#include "TextFit.h"
#include "LauncherTestSupport.h"
#include "TouchSupport.h"
#include "core/GameClock.h"
#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "economy/Ads_Manager.h"
#include "economy/Ads_Video.h"
#include "expedition/ContractProgress.h"
#include "expedition/ExpeditionController.h"
#include "expedition/ExpeditionManager.h"
#include "expedition/ExpeditionProgress.h"
#include "flow/GameModeController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "scenes/AutoplayOnwards.h"
#include "scenes/ExpeditionAssembly.h"
#include "services/SoundManager.h"
#include "ui/ingame/UI_Expedition.h"
#include "ui/ingame/UI_Pause.h"
#include "ui/menus/UI_ExpeditionMenu.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/style/ButtonLook.h"
#include "ui/style/Style.h"
#include "ui/toolkit/UI_Tool.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace {

using Korvel::ExpeditionManager;
using Korvel::PlayerData;
using Korvel::UI_ExpeditionMenu;
using Korvel::UI_MapMenu;

class ExpeditionMenuWalk : public launcher_test::GameStartsTest {
 protected:
  ~ExpeditionMenuWalk() override { Korvel::GameClock::Reset(); }

  bool Tap(const engine::Ref<Korvel::UI_Touch>& touch) {
    return touch && test_support::Tap(engine(), touch->gameObject(), [this] { RunFrames(1); });
  }
  void Wait(double seconds) {
    const double until = engine().time().unscaledTime + seconds;
    RunUntil([&] { return engine().time().unscaledTime >= until; }, seconds + 1);
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

  // A usual start, on the map (the very first start goes into mission 1 and is left at once).
  void StartOnTheMap(bool first = false) {
    if (first) {
      Start();
      ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::GameScene));
      Quit();
    }
    Start();
    ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::MenuScene));
    Wait(1.2);  // the fade from black takes touches until it is over
    ASSERT_TRUE(Tap(Korvel::UI_MainMenu::Instance()->mapButton));
    Wait(0.5);
  }
  UI_ExpeditionMenu& Panel() { return *UI_MapMenu::instance()->expeditionMenu; }
  // Expedition 1's marker touched and its panel given time to open.
  void OpenExpeditionOne() {
    ASSERT_TRUE(Tap(UI_MapMenu::instance()->expeditionSelections[0]->touch));
    Wait(0.4);
    ASSERT_TRUE(Panel().panelOpened);
  }
  int Remaining() { return ExpeditionManager::Instance()->GetContractWaitTimeInSeconds(0); }
  static int ConfirmClicks() { return Korvel::SoundManager::PlayCount(Korvel::TouchSoundName(Korvel::SoundType::Confirm)); }
  // The panel's launch as it shows, after its colour transition has had time to end.
  void ExpectLaunchLooksDisabled(bool disabled) {
    Wait(0.3);
    engine::ui::Button& button = *Panel().playButton;
    EXPECT_EQ(button.IsInteractable(), !disabled);
    ASSERT_TRUE(button.targetGraphic());
    const engine::Vec4 plate = button.targetGraphic()->tint();
    const engine::Vec4 want = disabled ? Korvel::style::kDisabledPlate : button.colors().normalColor;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(plate[k], want[k], 1e-4) << "plate, channel " << k;
    const Korvel::ButtonLook* look = button.gameObject().GetComponent<Korvel::ButtonLook>();
    ASSERT_TRUE(look && !look->face.empty());
    EXPECT_EQ(look->ShowsDisabled(), disabled);
    for (const auto& graphic : look->face)
      EXPECT_EQ(graphic->tint(), disabled ? Korvel::style::kDisabledFace : engine::Vec4(1)) << graphic->gameObject().name();
  }
  // The points the player holds with the corporation of `contract`.
  static int& PointsWith(const Korvel::ContractData& contract) {
    const auto& corporations = Korvel::GlobalData::Instance()->CorporationsDataDic();
    return PlayerData::current.corporationDatas[size_t(corporations.at(contract.corporationName)->id)].corporationPoints;
  }
  // From the map into expedition 1's run, with its contract on offer.
  Korvel::ExpeditionController& LaunchExpeditionOne() {
    if (!Panel().panelOpened) OpenExpeditionOne();
    EXPECT_TRUE(Panel().canLaunchExpedition);
    EXPECT_TRUE(Tap(Panel().playExpeditionButton));
    EXPECT_TRUE(RunUntilIn(Korvel::SceneReferences::GameScene));
    EXPECT_TRUE(RunUntil([] { return Korvel::ExpeditionController::instance() != nullptr; }, 5));
    RunFrames(2);
    return *Korvel::ExpeditionController::instance();
  }
};

TEST_F(ExpeditionMenuWalk, MarkerPanelPlayALostRunAndTheWaitAcrossRestarts) {
  StartOnTheMap(true);
  UI_MapMenu& map = *UI_MapMenu::instance();
  ASSERT_GE(map.expeditionSelections.size(), 3u);
  Korvel::UI_ExpeditionSelection& first = *map.expeditionSelections[0];
  EXPECT_TRUE(first.unlocked()) << "expedition 1 is open from the start";
  EXPECT_TRUE(Shown(first.contractAnim)) << "it shows the corporation of its waiting contract";
  EXPECT_TRUE(Shown(first.iconContainer));
  EXPECT_FALSE(Shown(first.lockIcon));
  Korvel::UI_ExpeditionSelection& second = *map.expeditionSelections[1];
  EXPECT_TRUE(Shown(second.lockIcon)) << "expedition 2 waits for a mission";
  EXPECT_FALSE(Shown(second.contractAnim));
  EXPECT_FALSE(second.button->IsInteractable());

  OpenExpeditionOne();
  UI_ExpeditionMenu& panel = Panel();
  EXPECT_EQ(panel.expeditionTitleText->text(), "EXPEDITION: ALPHA");
  ASSERT_TRUE(panel.canLaunchExpedition);
  EXPECT_TRUE(Shown(panel.contractInfoContainer));
  EXPECT_FALSE(Shown(panel.contractWaitContainer));
  EXPECT_EQ(panel.contractTitleText->text().rfind("CONTRACT: ", 0), 0u) << panel.contractTitleText->text();
  const auto contract = panel.currentContract;
  ASSERT_TRUE(contract);
  EXPECT_EQ(panel.contractCreditsText->text(), "+ " + std::to_string(contract->credits));
  test_support::ExpectSceneTextsInsideTheirBoxes(engine());

  ASSERT_TRUE(Tap(panel.playExpeditionButton));
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::GameScene));
  EXPECT_EQ(Korvel::GameModeController::currentGameMode, Korvel::GameMode::Expedition);
  EXPECT_EQ(ExpeditionManager::CurrentContract, contract);
  ASSERT_TRUE(RunUntil([] { return Korvel::ExpeditionController::instance() != nullptr; }, 5));
  Korvel::ExpeditionController& run = *Korvel::ExpeditionController::instance();
  RunFrames(2);
  ASSERT_TRUE(run.expeditionData);
  EXPECT_EQ(run.expeditionData->id, 0);

  // The pause window offers no restart in an expedition.
  Wait(10);
  engine::GameObject* pauseScreen = engine().Find("Pause");
  ASSERT_TRUE(pauseScreen && pauseScreen->GetComponent<Korvel::UI_Pause>());
  Korvel::UI_Pause& pause = *pauseScreen->GetComponent<Korvel::UI_Pause>();
  ASSERT_TRUE(Tap(pause.pauseButton));
  EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(&pause.resumeButton->gameObject())));
  EXPECT_FALSE(Shown(engine::Ref<engine::GameObject>(&pause.restartButton->gameObject())));
  ASSERT_TRUE(Tap(pause.resumeButton));
  Wait(1);

  // The ship lost; home from the report.
  run.ship->_ShipHealth()->TakeDamage(100000);
  ASSERT_TRUE(run.Ended());
  Korvel::UI_Expedition& screen = *Korvel::ExpeditionModeOf(run)->hud.expedition;
  ASSERT_TRUE(RunUntil([&] { return Shown(engine::Ref<engine::GameObject>(&screen.homeButton->gameObject())); }, 30));
  Wait(2);
  ASSERT_TRUE(Tap(screen.homeButton));
  // Ten seconds do not make the expedition: the exit window asks to confirm.
  Wait(0.6);
  ASSERT_TRUE(Tap(screen.confirmExitButton));
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::MenuScene));
  Wait(1.2);

  // Back on the map: the next contract waits, and the panel counts its wait down live.
  const int wait = Remaining();
  ASSERT_GT(wait, 3600) << "the next contract waits two hours";
  OpenExpeditionOne();
  EXPECT_FALSE(Panel().canLaunchExpedition);
  EXPECT_TRUE(Shown(Panel().contractWaitContainer));
  EXPECT_FALSE(Shown(Panel().contractInfoContainer));
  EXPECT_EQ(Panel().contractTitleText->text().rfind("NEXT CONTRACT: ", 0), 0u);
  const std::string before = Panel().contractTimerText->text();
  EXPECT_EQ(before, Korvel::UI_Tool::TimeFromSeconds(Remaining()));
  Korvel::GameClock::Advance(5);
  RunFrames(2);
  EXPECT_NE(Panel().contractTimerText->text(), before) << "the countdown runs while the panel is open";
  // The launch looks disabled during the wait: its plate greyed, its face dimmed; a touch on it
  // launches nothing and makes no click.
  ExpectLaunchLooksDisabled(true);
  const int clicks = ConfirmClicks();
  ASSERT_TRUE(Tap(Panel().playExpeditionButton));
  RunFrames(30);
  EXPECT_EQ(Scene(), Korvel::SceneReferences::MenuScene) << "no launch during the wait";
  EXPECT_EQ(ConfirmClicks(), clicks);

  // Quit, an hour later start again: an hour less to wait.
  const int beforeQuit = Remaining();
  Quit();
  Korvel::GameClock::Advance(3600);
  StartOnTheMap();
  EXPECT_NEAR(Remaining(), beforeQuit - 3600, 3);
  // Quit, the clock set back a day: the wait is as it was.
  const int beforeSetBack = Remaining();
  Quit();
  Korvel::GameClock::Advance(-86400);
  StartOnTheMap();
  EXPECT_NEAR(Remaining(), beforeSetBack, 3);
  EXPECT_LE(Remaining(), wait) << "a wait never grows";

  // The rewarded video ends the wait; the panel offers the contract without reopening.
  OpenExpeditionOne();
  ASSERT_FALSE(Panel().canLaunchExpedition);
  Korvel::Ads_Video& video = *Korvel::Ads_Manager::instance()->adsVideo;
  const int videos = video.VideoWatchedCount();
  ASSERT_TRUE(Tap(Panel().watchAdTouch));
  EXPECT_TRUE(RunUntil([&] { return video.VideoWatchedCount() == videos + 1; }, 5)) << "the rewarded video plays";
  EXPECT_EQ(Remaining(), 0);
  // The stand-in video runs its course (real time) before the panel takes touches again.
  ASSERT_TRUE(RunUntil([] { return !Korvel::Ads_Manager::IsVideoPlaying(); }, 120));
  RunFrames(2);
  EXPECT_TRUE(Panel().canLaunchExpedition);
  EXPECT_TRUE(Shown(Panel().contractInfoContainer));
  ExpectLaunchLooksDisabled(false);
  const int launchClicks = ConfirmClicks();
  ASSERT_TRUE(Tap(Panel().playExpeditionButton));
  EXPECT_EQ(ConfirmClicks(), launchClicks + 1);
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::GameScene));
  EXPECT_EQ(Korvel::GameModeController::currentGameMode, Korvel::GameMode::Expedition);
}

// Home from the pause window during a run leaves at once, as home from the menu's loader does:
// no exit window and no corporation point taken (that window and its penalty belong to the
// report's home button), while leaving still moves the expedition to its next contract, starts
// its wait and clears the run's progress.
TEST_F(ExpeditionMenuWalk, PauseHomeDuringARunLeavesWithoutTheExitWindow) {
  StartOnTheMap(true);
  const auto contract = [this] {
    OpenExpeditionOne();
    return Panel().currentContract;
  }();
  ASSERT_TRUE(contract);
  PointsWith(*contract) = 3;
  Korvel::ExpeditionController& run = LaunchExpeditionOne();
  Wait(6);
  ASSERT_FALSE(run.Ended());
  ASSERT_FALSE(Korvel::ContractProgress::Completed);
  Korvel::UI_Expedition& screen = *Korvel::ExpeditionModeOf(run)->hud.expedition;
  Korvel::UI_Pause& pause = *engine().Find("Pause")->GetComponent<Korvel::UI_Pause>();

  ASSERT_TRUE(Tap(pause.pauseButton));
  ASSERT_TRUE(pause.isPaused);
  ASSERT_TRUE(Tap(pause.homeButton));
  EXPECT_FALSE(screen.exitExpeditionWindow->IsOpen());
  EXPECT_FALSE(Shown(screen.expeditionExitPanel));
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::MenuScene));

  EXPECT_EQ(PointsWith(*contract), 3) << "no point taken";
  EXPECT_GT(Remaining(), 3600) << "the next contract waits";
  ASSERT_TRUE(Korvel::ExpeditionProgress::instance());
  EXPECT_EQ(Korvel::ExpeditionProgress::instance()->SavedProgress().timer, 0);
  EXPECT_FALSE(Korvel::ContractProgress::ProgressSaved());
}

// The autopilot playing on answers the report as the mission's end screens: a continue after a
// video while one is offered, which resumes the run; then, with no video left to offer, home, the
// exit window's confirm, and on in the menu.
TEST_F(ExpeditionMenuWalk, AutoplayOnwardsContinuesThenLeavesThroughTheExitWindow) {
  StartOnTheMap(true);
  Korvel::ExpeditionController* run = &LaunchExpeditionOne();
  Korvel::AddAutopilot(engine(), true);
  int exits = 0;
  Korvel::ExpeditionController::OnConfirmExitExpedition.Subscribe(
      [&](const std::string&, float, bool, bool) { ++exits; });
  Korvel::Ads_Video& video = *Korvel::Ads_Manager::instance()->adsVideo;
  const int videos = video.VideoWatchedCount();
  const size_t loads = scenes.size();
  Wait(4);
  run->ship->_ShipHealth()->TakeDamage(100000);
  ASSERT_TRUE(run->Ended());

  // The continue: its video, the reload, a run going again.
  ASSERT_TRUE(RunUntil([&] { return video.VideoWatchedCount() == videos + 1; }, 30)) << "the continue's video";
  ASSERT_TRUE(RunUntil(
      [&] {
        run = Korvel::ExpeditionController::instance();
        return scenes.size() > loads && run && !run->Ended() && !run->stopTimer;
      },
      60));
  EXPECT_EQ(Scene(), Korvel::SceneReferences::GameScene);
  EXPECT_TRUE(Korvel::ExpeditionController::selectContinue);
  EXPECT_EQ(exits, 0);

  // Lost again: one video a run, so home, and the exit window (ten seconds do not make the
  // expedition) confirmed.
  Wait(2);
  run->ship->_ShipHealth()->TakeDamage(100000);
  ASSERT_TRUE(run->Ended());
  ASSERT_FALSE(Korvel::Ads_Manager::IsVideoAvailable(Korvel::VideoType::Default));
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::MenuScene, 60));
  EXPECT_EQ(exits, 1) << "left through the exit window's confirm";
  EXPECT_EQ(video.VideoWatchedCount(), videos + 1);
  EXPECT_TRUE(RunUntil([] { return Korvel::UI_MainMenu::Instance() &&
                                    Korvel::UI_MainMenu::Instance()->lastPanel() == Korvel::UI_MainMenu::PanelName::Map; },
                       30))
      << "and on to the map";
}

// In the premium edition the report's retry stands where the continue was: the autopilot takes
// it, without a video, and the run starts again from its beginning.
TEST_F(ExpeditionMenuWalk, AutoplayOnwardsRetriesInThePremiumEdition) {
  StartOnTheMap(true);
  auto data = std::make_shared<Korvel::GamePData>(*Korvel::GlobalData::Instance()->gameData);
  data->premiumVersion = true;
  Korvel::GlobalData::Instance()->gameData = data;
  Korvel::ExpeditionController* run = &LaunchExpeditionOne();
  Korvel::AddAutopilot(engine(), true);
  const int videos = Korvel::Ads_Manager::instance()->adsVideo->VideoWatchedCount();
  const size_t loads = scenes.size();
  Wait(4);
  run->ship->_ShipHealth()->TakeDamage(100000);
  ASSERT_TRUE(run->Ended());
  ASSERT_TRUE(RunUntil(
      [&] {
        run = Korvel::ExpeditionController::instance();
        return scenes.size() > loads && run && !run->Ended() && !run->stopTimer;
      },
      60));
  EXPECT_EQ(Scene(), Korvel::SceneReferences::GameScene);
  EXPECT_EQ(Korvel::Ads_Manager::instance()->adsVideo->VideoWatchedCount(), videos) << "a retry shows no video";
  EXPECT_FALSE(Korvel::ExpeditionController::selectContinue);
  EXPECT_LT(run->Timer, 2) << "from the beginning";
}

}  // namespace
