// The mission controller in the game scene: checkpoint, completion, star and score credits, the
// records of a victory, continue and restart, going home, and the order of the achievement and
// statistics events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "core/GamePool.h"
#include "economy/Ads_Manager.h"
#include "economy/GameFeedback.h"
#include "flow/CinematicController.h"
#include "flow/GameModeController.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Victory.h"

namespace {

using Korvel::GameController;
using Korvel::GameFeedback;
using mission_test::EmptyWavesMission;
using mission_test::GameSceneTest;

// Keeps one list for the different mission events, so that a test can compare their order across
// events and not just whether each was raised.
class MissionFlowTest : public GameSceneTest {
 protected:
  // The events belong to the class, not to a controller object, so the tests call this before Play
  // and go on listening after a reload has brought a new controller.
  void Listen() {
    GameController::CompleteLevelWithNoDamageEvent.Subscribe([this] { events.push_back("NoDamage"); });
    GameController::CompleteLevelWithoutCheckpointEvent.Subscribe([this] { events.push_back("WithoutCheckpoint"); });
    GameController::CompleteLevelWithFullDamageEvent.Subscribe([this] { events.push_back("FullDamage"); });
    GameController::CompleteLevelEvent.Subscribe([this] { events.push_back("Complete"); });
    // The percentage is cut to a whole number, so the recorded text does not hang on float
    // formatting.
    GameController::OnLevelCompleted.Subscribe([this](const std::string& name, float percentage, int stars) {
      events.push_back("OnLevelCompleted " + name + " " + std::to_string(int(percentage)) + "% " +
                       std::to_string(stars));
    });
    GameController::OnLevelContinue.Subscribe([this](const std::string& name, int checkpoints) {
      events.push_back("OnLevelContinue " + std::to_string(checkpoints));
    });
    GameController::OnLevelRestart.Subscribe([this](const std::string& name, int checkpoints) {
      events.push_back("OnLevelRestart " + std::to_string(checkpoints));
    });
    GameController::OnLevelQuit.Subscribe([this](const std::string& name, int checkpoints) {
      events.push_back("OnLevelQuit " + std::to_string(checkpoints));
    });
  }
  std::vector<std::string> events;
};

TEST_F(MissionFlowTest, FirstAndRepeatedCompletionPayWhatTheyShould) {
  auto level = EmptyWavesMission();
  GameController& game = Play(level);
  Korvel::ScoreController::instance()->AddScore(1234);
  std::vector<int> atCheckpoints;
  // The credits are read inside the event, so 50 and 100 also show that a checkpoint's credits are
  // booked before its event is raised.
  game.CheckpointReachedEvent.Subscribe([&] { atCheckpoints.push_back(Credits()); });
  ASSERT_TRUE(RunToVictoryOrDefeat());
  EXPECT_TRUE(game.levelCompleted);
  EXPECT_EQ(atCheckpoints, (std::vector<int>{50, 100}));
  // The score part is cut to whole credits: 10 % of 1234 is 123.4 and pays 123, which makes 373 in
  // all.
  EXPECT_EQ(Credits(), 100 + 100 + 50 + 123) << "checkpoints, first completion, three stars, 10 % of 1234";
  ASSERT_FALSE(GameFeedback::Feedbacks().empty());
  EXPECT_EQ(GameFeedback::Feedbacks().back().Message, "MISSION 3 COMPLETED");
  EXPECT_EQ(GameFeedback::Feedbacks().back().TransactionValue, 373);
  EXPECT_TRUE(game.PrimeReceived());
  EXPECT_TRUE(game.StarsCreditReceived());
  // A reference, not a copy: after the replays below the same name shows what has been stored
  // since.
  const auto& entry = Korvel::PlayerData::current.levelDatas[2];
  EXPECT_TRUE(entry.completed);
  EXPECT_EQ(entry.stars, 3);
  EXPECT_EQ(entry.highScore, 1234);
  EXPECT_TRUE(Korvel::PlayerData::current.levelDatas[3].unlocked) << "the unlock pass ran (mission 4 needs mission 3)";

  // Again, with a lower score that still earns three stars: only the checkpoints and the score pay.
  const int before = Credits();
  GameController& again = Play(level);
  Korvel::ScoreController::instance()->AddScore(1100);
  ASSERT_TRUE(RunToVictoryOrDefeat());
  // The completion and the stars were paid the first time, which leaves two checkpoints at 50 and
  // 10 % of 1100, 210 together.
  EXPECT_EQ(Credits() - before, 100 + 110);
  EXPECT_EQ(GameFeedback::Feedbacks().back().TransactionValue, 110 + 100);
  EXPECT_FALSE(again.PrimeReceived());
  EXPECT_FALSE(again.StarsCreditReceived());
  EXPECT_EQ(entry.highScore, 1234) << "a lower score keeps the high score";

  // Fewer stars than stored keep the stored stars.
  Play(level);
  Korvel::ScoreController::instance()->AddScore(600);
  ASSERT_TRUE(RunToVictoryOrDefeat());
  EXPECT_EQ(entry.stars, 3);
}

TEST_F(MissionFlowTest, TheFirstThreeStarVictoryPaysTheStarsCreditWhateverWasStoredBefore) {
  auto level = EmptyWavesMission();
  struct Case {
    int storedStars;
    bool paid;
  };
  // A three-star win writes 3 into the entry, so the stored stars have to be set anew in each
  // round. With 2 stored the win pays 100 + 50 + 100 = 250; with 3 stored it pays 200.
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(testing::Message() << "stored " << c.storedStars << " stars");
    auto& entry = Korvel::PlayerData::current.levelDatas[2];
    entry.completed = true;  // the first-completion credits are not in question here
    entry.stars = c.storedStars;
    const int before = Credits();
    GameController& game = Play(level);
    Korvel::ScoreController::instance()->AddScore(1000);
    ASSERT_TRUE(RunToVictoryOrDefeat());
    EXPECT_EQ(game.StarsCreditReceived(), c.paid);
    EXPECT_EQ(Credits() - before, 100 + (c.paid ? 50 : 0) + 100) << "checkpoints, three stars, 10 % of 1000";
    EXPECT_EQ(entry.stars, 3);
  }
}

TEST_F(MissionFlowTest, TheShipFliesInAtAFreshStartAndAwayAtVictory) {
  GameController& game = Play(EmptyWavesMission());
  // Taken right after the scene is up, before the time that the fly-in is given below, so this is
  // where the ship begins.
  const float rest = game.ship->transform().position().z;
  RunSeconds(0.5);
  const float entering = game.ship->transform().position().z;
  RunSeconds(1.5);
  const float arrived = game.ship->transform().position().z;
  // Half a second in, the ship must still be more than one unit short of where it is at two
  // seconds, so a ship that jumps straight into place fails.
  EXPECT_LT(entering, arrived - 1);
  ASSERT_TRUE(RunToVictoryOrDefeat());
  RunSeconds(3);
  EXPECT_GT(game.ship->transform().position().z, arrived + 20);
  EXPECT_LT(rest, arrived) << "it starts below its resting place";
}

TEST_F(MissionFlowTest, AFreshNoDamageVictoryRaisesTheAchievementsInOrder) {
  Listen();
  Play(EmptyWavesMission());
  Korvel::ScoreController::instance()->AddScore(500);
  ASSERT_TRUE(RunToVictoryOrDefeat());
  // The whole list is compared, so an extra event, such as the full-damage one, fails the test
  // just as a wrong order does.
  EXPECT_EQ(events, (std::vector<std::string>{"NoDamage", "WithoutCheckpoint", "Complete",
                                              "OnLevelCompleted Mission 3 50% 1"}));
}

TEST_F(MissionFlowTest, DefeatThenContinueThenVictory) {
  Listen();
  GameController& first = Play(EmptyWavesMission());
  ASSERT_TRUE(RunUntil([&] { return first._WaveController()->CurrentCheckpoint() == 1; }, 20));
  // These points come after the checkpoint, so the checkpoint does not hold them and the resumed
  // run must start without them.
  Korvel::ScoreController::instance()->AddScore(200);
  ShipHealthOf(first).TakeDamage(1000);
  EXPECT_TRUE(first.gameStop);
  EXPECT_FALSE(first.levelCompleted);
  EXPECT_EQ(Credits(), 50) << "a defeat books nothing; the checkpoint's credits stay";
  Korvel::MissionHudOf(first)->gameOver->Continue();
  Korvel::MissionHudOf(first)->gameOver->Continue();  // a second signal reloads nothing more
  EXPECT_EQ(events, (std::vector<std::string>{"OnLevelContinue 1"}));
  // The instance can be null while the scene is reloaded, so it is tested first; a different
  // address then means that the new controller has taken over. The old one is not used after this.
  ASSERT_TRUE(RunUntil([&] { return GameController::instance() && GameController::instance() != &first; }, 5));
  GameController& second = *GameController::instance();
  RunFrames(2);
  EXPECT_EQ(second._WaveController()->CurrentWave(), 1) << "resumed at the checkpoint's wave";
  EXPECT_EQ(Korvel::ScoreController::instance()->Score(), 0) << "the score of checkpoint 1 (nothing yet then)";
  ASSERT_TRUE(RunToVictoryOrDefeat());
  EXPECT_TRUE(second.levelCompleted);
  // The first entry is the continue from above and the last is the completion record, so what is
  // left between them are the achievements of the resumed run.
  EXPECT_EQ(std::vector<std::string>(events.begin() + 1, events.end() - 1), (std::vector<std::string>{"Complete"}))
      << "a resumed run earns neither the no-damage nor the no-checkpoint achievement";
  // Both attempts' checkpoint credits show in the message: 50 + 50, plus 100 for the first completion.
  EXPECT_EQ(GameFeedback::Feedbacks().back().TransactionValue, 100 + 100);
}

TEST_F(MissionFlowTest, RestartStartsFromTheBeginning) {
  Listen();
  GameController& first = Play(EmptyWavesMission());
  // Defeat is put off until the second checkpoint so that there is progress and credit for the
  // restart to throw away.
  ASSERT_TRUE(RunUntil([&] { return first._WaveController()->CurrentCheckpoint() == 2; }, 30));
  ShipHealthOf(first).TakeDamage(1000);
  Korvel::MissionHudOf(first)->gameOver->Restart();
  EXPECT_EQ(events.back(), "OnLevelRestart 2");
  ASSERT_TRUE(RunUntil([&] { return GameController::instance() && GameController::instance() != &first; }, 5));
  RunFrames(2);
  EXPECT_EQ(GameController::instance()->_WaveController()->CurrentCheckpoint(), 0);
  // The sum is kept in the class, so reloading the scene does not clear it by itself; a fresh
  // start has to.
  EXPECT_EQ(GameController::checkpointCredits, 0) << "a fresh start clears the run's checkpoint credits";
}

TEST_F(MissionFlowTest, TheLastWaveWithTheHullAtZeroEarnsTheFullDamageAchievement) {
  Listen();
  GameController& game = Play(EmptyWavesMission());
  // The handler runs at every wave start and does nothing until the last one, so the hull is still
  // full when that wave begins.
  game._WaveController()->StartWaveEvent.Subscribe([&] {
    if (!game._WaveController()->IsLastWave()) return;
    // Two hits bring the total to 10.01: the first leaves a sliver of hull and the second uses it
    // up. The ship survives, which the completed level below confirms.
    ShipHealthOf(game).TakeDamage(9.99f);
    ShipHealthOf(game).TakeDamage(0.02f);  // hull at zero, the reserve still holds
  });
  ASSERT_TRUE(RunToVictoryOrDefeat());
  EXPECT_TRUE(game.levelCompleted);
  // Only the first two events are compared, as the completion events after them are covered by
  // another test.
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 2),
            (std::vector<std::string>{"FullDamage", "WithoutCheckpoint"}))
      << "no no-damage achievement after the hull was emptied";
}

TEST_F(MissionFlowTest, GoingHomeBooksTheCheckpointCreditsUnlessWon) {
  Listen();
  // The menu is registered as an empty scene: going home needs a scene of that name to load, but
  // nothing inside it.
  engine().RegisterScene(Korvel::SceneReferences::MenuScene, [](engine::Scene&) {});
  GameController& game = Play(EmptyWavesMission());
  ASSERT_TRUE(RunUntil([&] { return game._WaveController()->CurrentCheckpoint() == 1; }, 20));
  // Cleared so that the single message counted below can only come from going home.
  GameFeedback::Clear();
  Korvel::GameModeController::Instance()->LoadHome();
  ASSERT_EQ(GameFeedback::Feedbacks().size(), 1u);
  EXPECT_EQ(GameFeedback::Feedbacks()[0].Message, "");
  EXPECT_EQ(GameFeedback::Feedbacks()[0].TransactionValue, 50);
  EXPECT_EQ(events.back(), "OnLevelQuit 1");

  // The menu is in (behind the loading screen's waits).
  ASSERT_TRUE(RunUntil([&] { return engine().activeScene().name() == Korvel::SceneReferences::MenuScene; }, 10));
  // The second run is won first. Its checkpoint credits were booked with the victory, so going
  // home afterwards adds no message, yet the quit is still reported with both checkpoints.
  Play(EmptyWavesMission());
  ASSERT_TRUE(RunToVictoryOrDefeat());
  GameFeedback::Clear();
  events.clear();
  Korvel::GameModeController::Instance()->LoadHome();
  EXPECT_TRUE(GameFeedback::Feedbacks().empty());
  EXPECT_EQ(events, (std::vector<std::string>{"OnLevelQuit 2"}));
}

TEST_F(MissionFlowTest, TheFirstMissionsCinematicFollowsAnAdvertThenTheMenu) {
  engine().RegisterScene(Korvel::SceneReferences::MenuScene, [](engine::Scene&) {});
  auto level = EmptyWavesMission();
  level->levelID = 0;
  level->hasCinematic = true;
  level->cinematicID = 1;
  GameController& game = Play(level);
  ASSERT_TRUE(RunToVictoryOrDefeat());
  const Korvel::Ads_Video& video = *Korvel::Ads_Manager::instance()->adsVideo;
  const int videos = video.VideoWatchedCount();
  // Raised directly, in place of a press on the victory screen. The video is counted before
  // another frame runs.
  Korvel::MissionHudOf(game)->victory->ContinueEvent.Invoke();
  EXPECT_EQ(video.VideoWatchedCount() - videos, 1) << "the non-premium build shows a video first";
  RunSeconds(1.2);
  // An ASSERT, because the next line reads the cinematic's name through this value.
  ASSERT_TRUE(game.cinematicController->currentCinematic());
  EXPECT_EQ(game.cinematicController->currentCinematic()->gameObject().name(), "Cinematic 1");
  EXPECT_FALSE(game.ship->gameObject().activeSelf()) << "the scene objects of the mission are hidden";
  // The limit is much longer than in the other tests because the cinematic plays before the menu
  // loads.
  ASSERT_TRUE(RunUntil([&] { return engine().activeScene().name() == Korvel::SceneReferences::MenuScene; }, 25));
}

TEST_F(MissionFlowTest, AnUnknownCinematicIsLoggedAndTheMenuFollows) {
  engine().RegisterScene(Korvel::SceneReferences::MenuScene, [](engine::Scene&) {});
  auto level = EmptyWavesMission();
  level->hasCinematic = true;
  level->cinematicID = 4;
  GameController& game = Play(level);
  ASSERT_TRUE(RunToVictoryOrDefeat());
  Korvel::MissionHudOf(game)->victory->ContinueEvent.Invoke();
  // No frame has run since the event, so the error must be logged while the event is handled, not
  // later from an update.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ERROR: TRY LAUNCH CINEMATIC WITH WRONG ID"));
  ASSERT_TRUE(RunUntil([&] { return engine().activeScene().name() == Korvel::SceneReferences::MenuScene; }, 5));
}

}  // namespace

namespace {

// Goes through the name lists of the four enums, so a name added to one of them without a pool
// fails here. The index is cast straight to the enum, which relies on the values running from 0
// without gaps in the order of the names. Using count lets a failure print the name that has no
// pool.
TEST_F(GameSceneTest, TheGamePoolHoldsEveryPoolName) {
  Play(EmptyWavesMission());
  Korvel::GamePool& pool = *Korvel::GamePool::instance();
  for (int i = 0; i < int(Korvel::EnumNames<Korvel::ProjectileName>::names.size()); ++i)
    EXPECT_TRUE(pool.projectilePool.count(Korvel::ProjectileName(i)))
        << Korvel::EnumNames<Korvel::ProjectileName>::names[i];
  for (int i = 0; i < int(Korvel::EnumNames<Korvel::VFXName>::names.size()); ++i)
    EXPECT_TRUE(pool.vfxPool.count(Korvel::VFXName(i))) << Korvel::EnumNames<Korvel::VFXName>::names[i];
  for (int i = 0; i < int(Korvel::EnumNames<Korvel::EffectName>::names.size()); ++i)
    EXPECT_TRUE(pool.effectPool.count(Korvel::EffectName(i))) << Korvel::EnumNames<Korvel::EffectName>::names[i];
  for (int i = 0; i < int(Korvel::EnumNames<Korvel::ObstacleName>::names.size()); ++i)
    EXPECT_TRUE(pool.obstaclePool.count(Korvel::ObstacleName(i))) << Korvel::EnumNames<Korvel::ObstacleName>::names[i];
}

}  // namespace
