// The wave controller: the countdown, the wave and launch sequences, the field-clear rule,
// checkpoints, StopWaves and the spawn geometry.
#include <gtest/gtest.h>

#include "WaveTestScene.h"
#include "obstacles/Obstacle.h"

namespace {

using Korvel::WaveController;
using mission_test::Group;
using mission_test::Wave;
using mission_test::WaveTest;

TEST(SpawnGeometry, AGroupIsSpreadEvenlyAlongItsLine) {
  Korvel::ObstacleProperty five = Group(5);
  five.curve = engine::KeyedCurve::Linear(0, 0.4f, 1, 0.4f);
  const float expected[] = {-28, -14, 0, 14, 28};
  for (int k = 0; k < 5; ++k) {
    const engine::Vec3 p = WaveController::SpawnPosition(five, k);
    EXPECT_NEAR(p.x, expected[k], 1e-4) << "obstacle " << k;
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_NEAR(p.z, 20, 1e-4);
  }
  Korvel::ObstacleProperty one = five;
  one.number = 1;
  EXPECT_NEAR(WaveController::SpawnPosition(one, 0).x, -28, 1e-4);
  // The depth follows the curve: keys (0.25, 0.2) and (0.75, 0.6), obstacle in the middle.
  Korvel::ObstacleProperty sloped = Group(3);
  sloped.curve = engine::KeyedCurve::Linear(0.25f, 0.2f, 0.75f, 0.6f);
  const engine::Vec3 middle = WaveController::SpawnPosition(sloped, 1);
  EXPECT_NEAR(middle.x, 0, 1e-4);
  EXPECT_NEAR(middle.z, 20, 1e-3);
}

TEST(SpawnGeometry, HeadingAndSpeedGiveTheVelocity) {
  Korvel::ObstacleProperty g = Group(1);
  g.speed = 10;
  g.angle = 180;
  const engine::Vec3 back = WaveController::SpawnVelocity(g);
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.z, -10, 1e-5);
  g.angle = 90;
  EXPECT_NEAR(WaveController::SpawnVelocity(g).x, 10, 1e-5);
}

TEST_F(WaveTest, SpawnObstaclePlacesAndLaunchesAPooledObstacle) {
  Build({Wave({Group(1)})});
  RunFrames(1);
  Korvel::ObstacleProperty g = Group(2);
  g.speed = 10;
  g.torque = engine::Vec3(0, 1, 0);
  engine::GameObject* obj = WaveController::SpawnObstacle(g, 1);
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_NEAR(obj->transform().position().x, 28, 1e-4);
  auto* body = obj->GetComponent<engine::Rigidbody>();
  EXPECT_NEAR(body->velocity.z, -10, 1e-4);
  EXPECT_FLOAT_EQ(body->angularVelocity.y, 1);
  EXPECT_EQ(Live(), 1u);
}

TEST_F(WaveTest, AFreshStartWaitsForTheCountdown) {
  Build({Wave({Group(1)})});
  RunSeconds(3.4);
  EXPECT_TRUE(events.empty());
  RunSeconds(0.2);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "start 0");
  EXPECT_NEAR(TimeOf("start 0"), 3.5, 0.05);
}

TEST_F(WaveTest, AResumedStartBeginsAtItsCheckpointAtOnce) {
  WaveController& waves = Build({Wave({Group(1)}), Wave({Group(1)}), Wave({Group(1)})}, 2);
  RunFrames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"start 2"}));
  EXPECT_EQ(waves.CurrentCheckpoint(), 2);
  EXPECT_TRUE(waves.IsLastWave());
}

TEST_F(WaveTest, AWaveEndsOnlyHalfASecondAfterTheFieldIsClear) {
  Build({Wave({Group(2)}), Wave({Group(1)})});
  RunSeconds(5);  // both rocks launched and standing still
  ASSERT_EQ(Live(), 2u);
  EXPECT_EQ(TimeOf("completed 0"), -1);
  auto obstacles = Korvel::ObstacleManager::instance()->Obstacles();
  obstacles[0]->health->Kill();
  RunSeconds(1);
  EXPECT_EQ(TimeOf("completed 0"), -1) << "one rock is still in play";
  const double cleared = engine().time().time;
  obstacles[1]->health->Kill();
  RunSeconds(1.2);
  const double completed = TimeOf("completed 0");
  ASSERT_GT(completed, 0);
  EXPECT_GE(completed - cleared, 0.5 - 0.02);
  EXPECT_LE(completed - cleared, 1.0 + 0.02);
  // The checkpoint follows at once, with the counters already moved on.
  EXPECT_EQ(TimeOf("checkpoint 1"), completed);
  EXPECT_EQ(events[2], "checkpoint 1");
}

TEST_F(WaveTest, TheLastWaveEndsWithoutACheckpoint) {
  Build({Wave({Group(0)})});  // a group of none spawns nothing and counts as launched
  RunSeconds(6);
  EXPECT_EQ(events, (std::vector<std::string>{"start 0", "completed 0", "all"}));
  EXPECT_NEAR(TimeOf("all") - TimeOf("completed 0"), 0.5, 0.05);
}

TEST_F(WaveTest, CheckpointsPauseAndCountUp) {
  WaveController& waves = Build({Wave({Group(0)}), Wave({Group(0)}), Wave({Group(0)})});
  RunSeconds(20);
  EXPECT_EQ(events, (std::vector<std::string>{"start 0", "completed 0", "checkpoint 1", "start 1", "completed 1",
                                              "checkpoint 2", "start 2", "completed 2", "all"}));
  EXPECT_NEAR(TimeOf("start 1") - TimeOf("checkpoint 1"), waves.CheckpointDuration(), 0.05);
  EXPECT_EQ(waves.CheckpointCount(), 2);
  EXPECT_EQ(waves.CheckpointCreditValue(), 30) << "the mission's checkpoint credit";
}

TEST_F(WaveTest, StopWavesDuringACheckpointPauseEndsEverything) {
  WaveController& waves = Build({Wave({Group(0)}), Wave({Group(3, 0, 1)})});
  RunUntil([&] { return !events.empty() && events.back() == "checkpoint 1"; }, 10);
  waves.StopWaves();
  events.clear();
  RunSeconds(10);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Live(), 0u);
}

TEST_F(WaveTest, AWaveWaitsForEveryGroupStillLaunching) {
  // The short group finishes while the long one is still launching; the player clears the field
  // between two of the long group's launches. The wave goes on until its last rock has come and
  // gone, and nothing is launched after it ends.
  WaveController& waves = Build({Wave({Group(1, 0, 0.1f), Group(3, 0, 2.0f)}), Wave({Group(1)})});
  RunUntil([&] { return Live() == 2; }, 10);
  RunSeconds(0.3);
  EXPECT_EQ(waves.RunningLaunches(), 1) << "the short group has finished, the long one has not";
  for (auto& o : Korvel::ObstacleManager::instance()->Obstacles()) o->health->Kill();
  RunSeconds(1.2);
  EXPECT_EQ(TimeOf("completed 0"), -1) << "completed while a group was between launches";
  // The long group's two other rocks, each cleared as it comes.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(RunUntil([&] { return Live() == 1; }, 3));
    EXPECT_EQ(TimeOf("completed 0"), -1);
    Korvel::ObstacleManager::instance()->Obstacles()[0]->health->Kill();
  }
  ASSERT_TRUE(RunUntil([&] { return TimeOf("completed 0") != -1; }, 4));
  EXPECT_TRUE(waves.AllObstaclesLaunched());
  EXPECT_EQ(waves.LaunchedObstacles(), 4);
  RunSeconds(1);
  EXPECT_EQ(Live(), 0u) << "nothing comes during the checkpoint pause";
}

}  // namespace
