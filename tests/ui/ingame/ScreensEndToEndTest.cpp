// The game played headless as a person would: touches on the HUD's firing area (the autopilot's
// finger), on the end screens' buttons and on the menu, through the scene loader.
#include <gtest/gtest.h>

#include <set>

#include "ScreensTestSupport.h"
#include "core/GlobalMethod.h"
#include "core/SceneReferences.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "flow/SceneLoader.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "mission/ScoreController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "mission/WaveController.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "scenes/Autopilot.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Pause.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/toolkit/UI_PointerStatus.h"

namespace {

using Korvel::GameController;
using Korvel::UI_Victory;
using screens_test::GameTest;

// Each test calls StartMissionOne first, since Game() needs a live controller. The autopilot plays
// only where a test has to get far into the mission, and it is stopped before the test touches
// buttons or loses the ship itself.
class ScreensEndToEnd : public GameTest {
 protected:
  void StartMissionOne() {
    std::string error;
    // Missions are counted from 0, so this is mission 1. A failed ASSERT leaves only this helper,
    // not the test that called it. The two frames after it let the scene come up, because callers
    // use Game() at once.
    ASSERT_TRUE(Korvel::StartMission(engine(), *content, 0, error)) << error;
    RunFrames(2);
  }
  void StartPilot() {
    pilot = &engine().CreateGameObject("Autopilot");
    pilot->AddComponent<Korvel::Autopilot>();
    // The pilot's object outlives scene changes, so loading another scene does not end it:
    // StopPilot has to.
    engine::DontDestroyOnLoad(*pilot);
  }
  void StopPilot() {
    // Clearing the pointer makes a second call harmless, as is a call when no pilot was started.
    if (pilot) engine().Destroy(pilot);
    pilot = nullptr;
  }
  // Looked up anew at each call, because every load of the game scene brings a new controller. A
  // reference taken from here must not be kept across a scene change.
  static GameController& Game() { return *GameController::instance(); }
  // The ship flies into everything from here: hit hard every frame until it is lost.
  bool LoseOnPurpose() {
    // Returns false if the ship still lives after 30 seconds. gameStop is also set by a win, so a
    // caller that needs a loss has to check levelCompleted as well.
    return RunUntil(
        [] {
          GameController& game = Game();
          if (!game.gameStop) game.ship->shipHealth->TakeDamage(1000);
          return game.gameStop;
        },
        30);
  }
  static std::string Credit(int value) { return Korvel::GlobalMethod::DisplayCredit(value); }

  engine::GameObject* pilot = nullptr;
};

TEST_F(ScreensEndToEnd, MissionOneIsWonItsVictoryCountsTheCreditsAndContinueGoesHome) {
  StartMissionOne();
  StartPilot();
  // gameStop comes with a win and with a loss alike, so the next check tells them apart. The 900
  // seconds are only the upper limit.
  ASSERT_TRUE(RunUntil([] { return GameController::instance()->gameStop; }, 900));
  ASSERT_TRUE(Game().levelCompleted) << "the autopilot lost mission 1";
  StopPilot();

  UI_Victory& victory = *Korvel::MissionHudOf(Game())->victory;
  ASSERT_TRUE(victory.Displayed()) << "the victory screen did not open";
  const Korvel::LevelData& level = *Korvel::LevelManager::currentLevel;
  const int score = Korvel::ScoreController::instance()->Score();
  const int scoreCredits = Game().FinalScoreCredits();
  ASSERT_TRUE(Game().PrimeReceived()) << "a fresh record's first completion pays the bonus";
  // The star credits count only when this run earned them, while the completion bonus was asserted
  // just above. With 120 for the score, 200 for the bonus and no stars, the total is 320.
  const int stars = Game().StarsCreditReceived() ? level.starsCredit : 0;
  const int total = scoreCredits + level.primeCredit + stars;

  // The total counts up from zero to its value, never down.
  const engine::ui::Text& totalText = *victory.Line(UI_Victory::ScoreType::Total)->scoreText;
  std::vector<std::string> seen;
  RunUntil(
      [&] {
        // The text is sampled as the frames run and stored only when it changes, so "+ 0", "+ 0",
        // "+ 5" leaves two entries. Four or more in the end mean at least two values between the
        // first and the last, which a jump would not give.
        if (seen.empty() || seen.back() != totalText.text()) seen.push_back(totalText.text());
        return totalText.text() == "+ " + Credit(total);
      },
      15);
  ASSERT_EQ(totalText.text(), "+ " + Credit(total));
  EXPECT_GE(seen.size(), 4u) << "the total jumped to its value instead of counting";
  EXPECT_EQ(victory.scoreText->text(), Credit(score) + " / " + Credit(level.levelScore));
  EXPECT_EQ(victory.Line(UI_Victory::ScoreType::Score)->scoreText->text(), "+ " + Credit(scoreCredits));
  EXPECT_EQ(victory.Line(UI_Victory::ScoreType::Prime)->scoreText->text(), "+ " + Credit(level.primeCredit));
  EXPECT_EQ(victory.Line(UI_Victory::ScoreType::Stars)->container->activeSelf(), Game().StarsCreditReceived());
  EXPECT_EQ(victory.starsWin, Korvel::ScoreController::instance()->GetStarsScore());

  // The record the victory booked is on disk already.
  const auto saved = Korvel::DataSaver_BinaryFormatter::LoadData<Korvel::PlayerData>(recordPath);
  // This record is read back from the file, not taken from PlayerData::current, so the comparisons
  // below fail if the victory changed the credits only in memory. Index 0 is mission 1 and index 1
  // is mission 2.
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->credits, Korvel::PlayerData::current.credits);
  EXPECT_TRUE(saved->levelDatas[0].completed);
  EXPECT_EQ(saved->levelDatas[0].highScore, score);
  EXPECT_TRUE(saved->levelDatas[1].unlocked) << "mission 2 opens";

  ASSERT_TRUE(Tap(victory.continueButton->gameObject()));
  bool loadingShown = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The flag is gathered over the frames because the loader is gone again when the wait
        // ends. The menu can already be the current scene while the loader is still up, so the
        // wait asks for both.
        loadingShown |= Korvel::SceneLoader::IsLoadingScene();
        return SceneIs(Korvel::SceneReferences::MenuScene) && !Korvel::SceneLoader::IsLoadingScene();
      },
      10));
  EXPECT_TRUE(loadingShown);
  RunSeconds(1.2);  // the fade from black takes touches until it is over
  // Back from the run, the menu opens on the map: mission 2 is open, mission 3 still locked.
  Korvel::UI_MapMenu* map = Korvel::UI_MapMenu::instance();
  ASSERT_TRUE(map);
  ASSERT_GE(map->missionSelections.size(), 3u);
  Korvel::UI_LevelSelection& second = *map->missionSelections[1].LevelSelection;
  EXPECT_TRUE(second.playerLevelData().unlocked) << "the menu offers mission 2";
  EXPECT_FALSE(map->missionSelections[2].LevelSelection->playerLevelData().unlocked) << "mission 3 stays locked";

  // The menu plays the next mission with a touch on its marker and one on the card's play button.
  ASSERT_TRUE(Tap(second.levelButton->gameObject()));
  RunFrames(20);  // the card opens
  // Level IDs count from 0, so 1 is mission 2. The touch on the marker has already selected it,
  // and the check after loading shows that the play button kept that choice.
  EXPECT_EQ(Korvel::LevelManager::currentLevel->levelID, 1);
  ASSERT_TRUE(Tap(map->playButton->gameObject()));
  ASSERT_TRUE(RunUntil([] { return GameController::instance() != nullptr; }, 10));
  EXPECT_EQ(Korvel::LevelManager::currentLevel->levelID, 1);
}

TEST_F(ScreensEndToEnd, ALostRunContinuesFromItsCheckpointWithItsScore) {
  StartMissionOne();
  StartPilot();
  int scoreAtCheckpoint = -1;
  // The score is taken at the moment of the event, since the pilot may score more before it is
  // stopped. It must be above zero, or a continued run could not be told from one started afresh.
  Game().CheckpointReachedEvent.Subscribe([&] { scoreAtCheckpoint = Korvel::ScoreController::instance()->Score(); });
  ASSERT_TRUE(RunUntil([] { return Game()._WaveController()->CurrentCheckpoint() >= 1; }, 600));
  ASSERT_GT(scoreAtCheckpoint, 0);
  StopPilot();
  ASSERT_TRUE(LoseOnPurpose());
  ASSERT_FALSE(Game().levelCompleted);
  const int checkpoints = Game()._WaveController()->CheckpointCount();

  Korvel::UI_GameOver& over = *Korvel::MissionHudOf(Game())->gameOver;
  ASSERT_TRUE(over.Displayed()) << "the game-over screen did not open";
  RunSeconds(2.5);
  EXPECT_TRUE(over.adContainer->activeInHierarchy()) << "a checkpoint was reached: the continue is offered";
  EXPECT_EQ(over.checkpointContinueText->text(), "1 / " + std::to_string(checkpoints));
  EXPECT_EQ(over.checkpointRestartText->text(), "0 / " + std::to_string(checkpoints));
  EXPECT_FALSE(Korvel::MissionHudOf(Game())->pause->PauseButtonActive());

  // Kept only to compare addresses: the load replaces this controller, so the pointer must not be
  // followed afterwards. Without the comparison the wait could end at once on the old instance.
  const GameController* lost = GameController::instance();
  ASSERT_TRUE(Tap(over.continueButton->gameObject()));
  EXPECT_TRUE(over.PlayerContinue);
  ASSERT_TRUE(RunUntil(
      [&] {
        return GameController::instance() && GameController::instance() != lost &&
               !Korvel::SceneLoader::IsLoadingScene();
      },
      10));
  RunFrames(2);
  EXPECT_EQ(Game()._WaveController()->CurrentCheckpoint(), 1);
  EXPECT_EQ(Korvel::ScoreController::instance()->Score(), scoreAtCheckpoint);
  EXPECT_FALSE(Game().gameStop);
  EXPECT_TRUE(Korvel::MissionHudOf(Game())->pause->PauseButtonActive());
}

TEST_F(ScreensEndToEnd, PauseStopsTheGameEscapeResumesAndHomeLeavesWhilePaused) {
  StartMissionOne();
  RunSeconds(1);
  Korvel::UI_Pause& pause = *Korvel::MissionHudOf(Game())->pause;
  ASSERT_TRUE(Tap(pause.pauseButton->gameObject()));
  EXPECT_EQ(engine().time().timeScale, 0);
  EXPECT_TRUE(pause.container->activeInHierarchy());
  // Game time is read before and after a second of running. PressKey with Escape then toggles the
  // pause: the first press resumes, the second pauses again so that the home button can be tapped.
  const double gameTime = engine().time().time;
  RunSeconds(1);
  EXPECT_EQ(engine().time().time, gameTime) << "game time stands still while paused";

  PressKey(engine::Input::KeyEscape);
  EXPECT_FALSE(pause.isPaused);
  EXPECT_EQ(engine().time().timeScale, 1);

  PressKey(engine::Input::KeyEscape);
  ASSERT_TRUE(pause.isPaused);
  ASSERT_TRUE(Tap(pause.homeButton->gameObject()));
  EXPECT_TRUE(pause.homeBlock->activeInHierarchy());
  ASSERT_TRUE(RunUntil([&] { return SceneIs(Korvel::SceneReferences::MenuScene); }, 10))
      << "the loader runs on real time, while the game is paused";
  RunFrames(2);
  EXPECT_EQ(engine().time().timeScale, 1) << "the menu starts game time again";
}

TEST_F(ScreensEndToEnd, ALossBeforeTheFirstCheckpointOffersOnlyTheRestart) {
  StartMissionOne();
  const GameController* lost = GameController::instance();
  RunSeconds(2);
  ASSERT_TRUE(LoseOnPurpose());
  // The test rests on this: the ship must be lost before the first checkpoint, which is why it is
  // given up after two seconds of play.
  ASSERT_EQ(Game()._WaveController()->CurrentCheckpoint(), 0);
  Korvel::UI_GameOver& over = *Korvel::MissionHudOf(Game())->gameOver;
  RunSeconds(2);
  // activeSelf looks at the object's own switch, so it shows that the offer itself is turned off
  // and not merely hidden along with a parent.
  EXPECT_FALSE(over.adContainer->activeSelf()) << "no checkpoint to continue from, whatever the edition";
  EXPECT_FALSE(over.separator->activeSelf());
  ASSERT_TRUE(Tap(over.restartButton->gameObject()));
  EXPECT_FALSE(over.PlayerContinue);
  ASSERT_TRUE(RunUntil([&] { return GameController::instance() && GameController::instance() != lost; }, 10));
  RunFrames(2);
  // Both values are zero only if the restart began the mission anew. Continuing from a checkpoint
  // would bring back its number and its score.
  EXPECT_EQ(Korvel::LevelProgress::instance()->SavedProgress().checkpoint, 0);
  EXPECT_EQ(Korvel::ScoreController::instance()->Score(), 0);
}

}  // namespace

namespace {

// A finger going for a rock in the screen's top corner lands on the firing area's edge, never on
// the pause button: the button sits in the strip the firing area leaves out.
TEST_F(ScreensEndToEnd, ThePauseButtonIsOutsideTheFiringArea) {
  StartMissionOne();
  const Korvel::MissionHud& hud = *Korvel::MissionHudOf(Game());
  engine::Vec2 area[4], pause[4];
  // The check compares the area's top edge, area[1].y, with the button's bottom edge, pause[0].y.
  // Y grows upwards, and touching edges are allowed: 900 against 900 passes, 901 against 900 does
  // not.
  hud.firingArea->gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners(area);
  hud.pause->pauseButton->gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners(pause);
  // Corners run bottom-left, top-left, top-right, bottom-right.
  EXPECT_LE(area[1].y, pause[0].y) << "the firing area reaches under the pause button";
  // Without this bound a firing area shrunk to nothing would pass the check above. On a screen
  // 1000 high its top edge must lie above 800.
  EXPECT_GT(area[1].y, 0.8f * float(engine().screen().height)) << "the firing area still covers the field";
}

}  // namespace
