// Score: stars against the reference score, an obstacle's points once per life, and the progress
// a reloaded mission resumes from.
#include <gtest/gtest.h>

#include <climits>

#include "WaveTestScene.h"
#include "combat/ObstacleScore.h"
#include "mission/GameController.h"
#include "mission/ScoreController.h"
#include "obstacles/Obstacle.h"

namespace {

using Korvel::LevelProgress;
using Korvel::ScoreController;

class ScoreTest : public EngineTest {
 protected:
  ScoreController& Keeper(int levelScore, float first, float second) {
    auto level = std::make_shared<Korvel::LevelData>();
    level->levelScore = levelScore;
    level->firstStarPercentage = first;
    level->secondStarPercentage = second;
    Korvel::LevelManager::currentLevel = level;
    auto& keeper = engine().CreateGameObject("Score").AddComponent<ScoreController>();
    keeper.Init(0);
    return keeper;
  }
};

TEST_F(ScoreTest, StarsAtTheThresholds) {
  struct Case {
    float first, second;
    int score, stars;
  };
  const Case cases[] = {{0.5f, 0.8f, 499, 0}, {0.5f, 0.8f, 500, 1},  {0.5f, 0.8f, 799, 1},  {0.5f, 0.8f, 800, 2},
                        {0.5f, 0.8f, 999, 2}, {0.5f, 0.8f, 1000, 3}, {0.5f, 0.8f, 1500, 3}, {1, 1, 999, 0},
                        {1, 1, 1000, 3},      {0.4f, 0.7f, 700, 2}};
  for (const Case& c : cases) {
    ScoreController& keeper = Keeper(1000, c.first, c.second);
    keeper.AddScore(c.score);
    EXPECT_EQ(keeper.GetStarsScore(), c.stars) << c.score << " with " << c.first << "/" << c.second;
    engine::Destroy(&keeper.gameObject());
    RunFrames(1);
  }
}

TEST_F(ScoreTest, AddScoreRaisesChangeThenIncrease) {
  ScoreController& keeper = Keeper(100, 0.5f, 0.8f);
  std::vector<std::string> order;
  keeper.ScoreChangeEvent.Subscribe([&] { order.push_back("change " + std::to_string(keeper.Score())); });
  keeper.ScoreIncreaseEvent.Subscribe([&](int amount) { order.push_back("increase " + std::to_string(amount)); });
  keeper.AddScore(15);
  EXPECT_EQ(order, (std::vector<std::string>{"change 15", "increase 15"}));
}

// Rocks with points, in the wave test scene with a score keeper beside it.
class ObstacleScoreTest : public mission_test::WaveTest {
 protected:
  engine::GameObject& Rock(bool withKeeper) {
    Build({mission_test::Wave({mission_test::Group(1)})});
    if (withKeeper) {
      keeper = &engine().CreateGameObject("Score").AddComponent<ScoreController>();
      keeper->Init(0);
    }
    engine::Template t{"Pointed", [](engine::GameObject& go) {
                         mission_test::StillObstacle().build(go);
                         auto& points = go.AddComponent<Korvel::ObstacleScore>();
                         points.health = go.GetComponent<Korvel::Health>();
                         points.score = 10;
                         points.forceDisableScore = 3;
                       }};
    engine::GameObject& go = *engine().Instantiate(t);
    RunFrames(1);  // its first frame: the score component subscribes
    return go;
  }
  ScoreController* keeper = nullptr;
};

TEST_F(ObstacleScoreTest, AKilledObstacleScoresOnlyItsKillPoints) {
  engine::GameObject& rock = Rock(true);
  rock.GetComponent<Korvel::Health>()->Kill();
  rock.GetComponent<Korvel::Health>()->ForceDisable();  // e.g. the boundary sees it leave afterwards
  EXPECT_EQ(keeper->Score(), 10);
  rock.SetActive(true);  // reused from its pool: a new life
  rock.GetComponent<Korvel::Health>()->ForceDisable();
  EXPECT_EQ(keeper->Score(), 13);
}

TEST_F(ObstacleScoreTest, NoScoreKeeperNoPoints) {
  engine::GameObject& rock = Rock(false);
  EXPECT_FALSE(rock.GetComponent<Korvel::ObstacleScore>()->enabled());
  rock.GetComponent<Korvel::Health>()->Kill();  // nothing to report to, and no crash
}

// A score past the int range holds at the largest score (and the credits paid from it too)
// instead of wrapping round to a negative score.
TEST_F(ScoreTest, ScoreAndItsCreditsHoldAtTheLargestValue) {
  ScoreController& keeper = Keeper(1000, 0.5f, 0.8f);
  std::vector<int> increases;
  keeper.ScoreIncreaseEvent.Subscribe([&](int amount) { increases.push_back(amount); });
  keeper.AddScore(INT_MAX - 5);
  keeper.AddScore(10);
  EXPECT_EQ(keeper.Score(), INT_MAX);
  keeper.AddScore(INT_MAX);
  EXPECT_EQ(keeper.Score(), INT_MAX);
  EXPECT_EQ(keeper.GetStarsScore(), 3);
  EXPECT_EQ(increases, (std::vector<int>{INT_MAX - 5, 10, INT_MAX}));
  keeper.AddScore(-INT_MAX);
  EXPECT_EQ(keeper.Score(), 0);

  keeper.AddScore(INT_MAX);
  auto level = std::make_shared<Korvel::LevelData>(*Korvel::LevelManager::currentLevel);
  Korvel::LevelManager::currentLevel = level;
  level->scoreRatio = 1000;  // ten credits a point
  auto& game = engine().CreateGameObject("Game").AddComponent<Korvel::GameController>();
  EXPECT_EQ(game.FinalScoreCredits(), INT_MAX);
  level->scoreRatio = 10;
  keeper.AddScore(-INT_MAX + 340);
  EXPECT_EQ(game.FinalScoreCredits(), 34);
}

TEST_F(ScoreTest, ContinueResumesTheCheckpointAndRestartStartsAfresh) {
  auto& progress = engine().CreateGameObject("Progress").AddComponent<LevelProgress>();
  EXPECT_EQ(progress.SavedProgress().checkpoint, 0);
  progress.AddProgress(Korvel::ProgressData(1, 120));
  progress.AddProgress(Korvel::ProgressData(2, 340));
  EXPECT_EQ(progress.SavedProgress().checkpoint, 0) << "nothing is resumed until the player continues";
  progress.SaveCurrentProgress();
  EXPECT_EQ(progress.SavedProgress().checkpoint, 2);
  EXPECT_EQ(progress.SavedProgress().score, 340);
  // The reloaded scene's keeper starts from the saved score, with no checkpoint of its own yet.
  ScoreController& keeper = Keeper(1000, 0.5f, 0.8f);
  keeper.Init(progress.SavedProgress().score);
  EXPECT_EQ(keeper.Score(), 340);
  EXPECT_EQ(keeper.LastScore(), 0);
  progress.ResetProgress();
  EXPECT_EQ(progress.SavedProgress().checkpoint, 0);
  EXPECT_EQ(progress.SavedProgress().score, 0);
  EXPECT_EQ(&progress.SavedProgress(), &progress.CurrentProgress()) << "after a reset both are one record";
}

}  // namespace
