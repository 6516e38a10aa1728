// Pictures of the end and pause screens and of the loading screen at a phone's size against
// stored references (screens_victory.png, screens_victory_ship.png and, at 1080 × 2340,
// screens_victory_ship_tall.png, screens_gameover.png, screens_gameover_wreck.png and
// screens_gameover_wreck_tall.png, screens_pause.png,
// screens_loading.png in tests/ui/ingame/data). Mission 1 is played from the shipped content;
// the moments shown are brought about through the mission's own events.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "HudGolden.h"
#include "ScreensTestSupport.h"
#include "core/SceneReferences.h"
#include "engine/app/DataFolder.h"
#include "flow/SceneLoader.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "mission/ScoreController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "mission/WaveController.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Pause.h"
#include "ui/ingame/UI_Victory.h"

namespace {

using hud_golden::OffscreenGame;
using Korvel::GameController;

// Mission 1 from its beginning, or resumed at a checkpoint with a score.
void StartMissionOne(OffscreenGame& game, int checkpoint = 0, int score = 0) {
  std::string error;
  ASSERT_TRUE(Korvel::StartMission(game.engine(), *screens_test::ShippedContent(), 0, error)) << error;
  if (checkpoint > 0) {
    Korvel::LevelProgress* progress = Korvel::LevelProgress::instance();
    progress->AddProgress(Korvel::ProgressData(checkpoint, score));
    progress->SaveCurrentProgress();
  }
  ASSERT_TRUE(game.RunUntil([] { return GameController::instance() != nullptr; }, 2));
}

void RunFor(OffscreenGame& game, double seconds) {
  const double until = game.engine().time().unscaledTime + seconds;
  game.RunUntil([&] { return game.engine().time().unscaledTime >= until; }, seconds + 1);
}

class ScreensGoldenTest : public ::testing::Test {
 protected:
  ScreensGoldenTest() {
    engine::log::SetStderrLevel(engine::LogLevel::Warning);
    engine::app::SetDataFolder(data.path());
  }
  std::string ShotPath() const { return (data.path() / "shot.png").string(); }
  testing_support::TempFolder data;
};

TEST_F(ScreensGoldenTest, Victory) {
  OffscreenGame game(ShotPath(), 9);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  StartMissionOne(game);
  RunFor(game, 1);
  GameController& controller = *GameController::instance();
  // A run worth all of the mission's score (three stars), won on a fresh record: every line shows.
  Korvel::ScoreController::instance()->Init(Korvel::LevelManager::currentLevel->levelScore);
  controller._WaveController()->AllWavesCompletedEvent.Invoke();
  ASSERT_TRUE(Korvel::MissionHudOf(controller)->victory->Displayed());
  RunFor(game, 7);  // every line counted, the continue button in
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(ShotPath(), "screens_victory.png");
}

// The victory in the scene with its looks: the ship holding on the stage over the window, lit,
// its engines burning, bursts of light round it.
void ShootVictoryWithTheShip(const std::string& shot, hud_golden::ScreenSize size, const char* reference) {
  OffscreenGame game(shot, 6.5, true, size);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  StartMissionOne(game);
  RunFor(game, 1);
  GameController& controller = *GameController::instance();
  Korvel::ScoreController::instance()->Init(Korvel::LevelManager::currentLevel->levelScore);
  controller._WaveController()->AllWavesCompletedEvent.Invoke();
  RunFor(game, 3);  // the race over, the second star in, bursts going off round the ship
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(shot, reference, size);
}

TEST_F(ScreensGoldenTest, VictoryWithTheShip) {
  ShootVictoryWithTheShip(ShotPath(), {390, 844}, "screens_victory_ship.png");
}

// The same on a tall phone's full resolution.
TEST_F(ScreensGoldenTest, VictoryWithTheShipTall) {
  ShootVictoryWithTheShip(ShotPath(), {1080, 2340}, "screens_victory_ship_tall.png");
}

// The ship lost at 1 s, resumed at `checkpoint`; the picture once the window is complete.
void ShootGameOver(OffscreenGame& game, const std::string& shot, int checkpoint, const char* reference) {
  StartMissionOne(game, checkpoint, checkpoint * 640);
  RunFor(game, 1);
  game.RunUntil(
      [] {
        GameController& c = *GameController::instance();
        if (!c.gameStop) c.ship->shipHealth->TakeDamage(1000);
        return c.gameStop;
      },
      2);
  ASSERT_TRUE(Korvel::MissionHudOf(*GameController::instance())->gameOver->Displayed());
  RunFor(game, 2.5);  // every part in, the home button shown
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(shot, reference);
}

// The game over in the scene with its looks, on a phone and on a tall phone's full resolution:
// the wreck, lost once it had flown in, burning under the window through the red dimming.
void ShootGameOverWithTheWreck(const std::string& shot, hud_golden::ScreenSize size, const char* reference) {
  OffscreenGame game(shot, 9, true, size);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  StartMissionOne(game, 1, 640);
  RunFor(game, 2);
  GameController& controller = *GameController::instance();
  controller.ship->shipHealth->TakeDamage(1000);
  ASSERT_TRUE(game.RunUntil([&] { return controller.gameStop; }, 2));
  RunFor(game, 3.1);  // the window complete, the wreck settled and flaring
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(shot, reference, size);
}

TEST_F(ScreensGoldenTest, GameOverWithTheWreck) {
  ShootGameOverWithTheWreck(ShotPath(), {390, 844}, "screens_gameover_wreck.png");
}

TEST_F(ScreensGoldenTest, GameOverWithTheWreckTall) {
  ShootGameOverWithTheWreck(ShotPath(), {1080, 2340}, "screens_gameover_wreck_tall.png");
}

TEST_F(ScreensGoldenTest, GameOverWithTheContinueOffer) {
  OffscreenGame game(ShotPath(), 5);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  ShootGameOver(game, ShotPath(), 1, "screens_gameover.png");
}

TEST_F(ScreensGoldenTest, GameOverBeforeAnyCheckpointShrinksToTheRestart) {
  OffscreenGame game(ShotPath(), 5);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  ShootGameOver(game, ShotPath(), 0, "screens_gameover_restart.png");
}

TEST_F(ScreensGoldenTest, Pause) {
  OffscreenGame game(ShotPath(), 2);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  StartMissionOne(game);
  RunFor(game, 1);
  Korvel::MissionHudOf(*GameController::instance())->pause->TogglePause();
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(ShotPath(), "screens_pause.png");
}

TEST_F(ScreensGoldenTest, LoadingScreen) {
  // Asked for at 1 s: the fade from black is over at 1.5 s, the bar full from about 1.6 s to 2.6 s.
  OffscreenGame game(ShotPath(), 2.2);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  StartMissionOne(game);
  RunFor(game, 1);
  ASSERT_TRUE(Korvel::SceneLoader::LoadScene(Korvel::SceneReferences::MenuScene, 0));
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(ShotPath(), "screens_loading.png");
}

}  // namespace
