// The end and pause screens in the real game scene (headless), on the moments the mission
// brings about through its own events.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "core/GlobalMethod.h"
#include "core/SceneReferences.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/ScoreController.h"
#include "mission/WaveController.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_Pause.h"
#include "ui/ingame/UI_Victory.h"

namespace {

using Korvel::GameController;
using Korvel::UI_Victory;

class ScreensTest : public screens_test::GameTest {
 protected:
  GameController& StartMissionOne() {
    std::string error;
    EXPECT_TRUE(Korvel::StartMission(engine(), *content, 0, error)) << error;
    RunFrames(2);
    return *GameController::instance();
  }
  // Every wave done with this score.
  static void Win(GameController& game, int score) {
    Korvel::ScoreController::instance()->Init(score);
    game._WaveController()->AllWavesCompletedEvent.Invoke();
  }
};

TEST_F(ScreensTest, AReplayedVictoryShowsOnlyTheScoreCreditsYetWaitsTheHiddenStarsLine) {
  auto& entry = Korvel::PlayerData::current.levelDatas[0];
  entry.completed = true;
  entry.stars = 3;
  GameController& game = StartMissionOne();
  const int levelScore = Korvel::LevelManager::currentLevel->levelScore;
  Win(game, levelScore);
  ASSERT_FALSE(game.PrimeReceived());
  ASSERT_FALSE(game.StarsCreditReceived());
  UI_Victory& victory = *Korvel::MissionHudOf(game)->victory;
  ASSERT_TRUE(victory.Displayed());
  const double opened = engine().time().time;

  UI_Victory::ScoreDisplay& total = *victory.Line(UI_Victory::ScoreType::Total);
  ASSERT_TRUE(RunUntil([&] { return total.maskAnim->animPlayed; }, 6));
  // 0.5 s for the stars won, 1 s of score, then the delays of the score, (hidden) stars and
  // total lines; the first-completion line is skipped with its delay.
  const UI_Victory::ScoreDisplay& stars = *victory.Line(UI_Victory::ScoreType::Stars);
  const double expected = 0.5 + 1 + victory.Line(UI_Victory::ScoreType::Score)->delay + stars.delay + total.delay;
  EXPECT_NEAR(engine().time().time - opened, expected, 0.05);

  RunSeconds(3);
  EXPECT_FALSE(victory.Line(UI_Victory::ScoreType::Prime)->container->activeSelf());
  EXPECT_FALSE(stars.container->activeSelf());
  EXPECT_EQ(total.scoreText->text(), "+ " + Korvel::GlobalMethod::DisplayCredit(game.FinalScoreCredits()));
  EXPECT_EQ(total.Score, game.FinalScoreCredits());
  // The window's background shrank by the two hidden lines.
  EXPECT_LT(victory.bgTransform->sizeDelta().y, 0);
}

TEST_F(ScreensTest, TheVictoryContinueWorksBeforeTheCountsAreDone) {
  engine().RegisterScene(Korvel::SceneReferences::MenuScene, [](engine::Scene&) {});
  GameController& game = StartMissionOne();
  Win(game, 50);
  RunFrames(3);
  ASSERT_TRUE(Tap(Korvel::MissionHudOf(game)->victory->continueButton->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return SceneIs(Korvel::SceneReferences::MenuScene); }, 10));
}

TEST_F(ScreensTest, PauseStopsTimeAndResumeRestoresFullSpeedWhateverTheScaleWas) {
  GameController& game = StartMissionOne();
  Korvel::UI_Pause& pause = *Korvel::MissionHudOf(game)->pause;
  engine().time().timeScale = 0.5f;
  pause.TogglePause();
  EXPECT_EQ(engine().time().timeScale, 0);
  pause.Resume();
  EXPECT_EQ(engine().time().timeScale, 1);
  pause.Resume();  // not paused: nothing
  EXPECT_FALSE(pause.isPaused);

  // Once the mission is over the pause button goes, and Escape no longer pauses.
  Win(game, 10);
  EXPECT_FALSE(pause.pauseButton->gameObject().activeSelf());
  PressKey(engine::Input::KeyEscape);
  EXPECT_FALSE(pause.isPaused);
}

}  // namespace
