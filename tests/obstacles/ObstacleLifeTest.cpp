// The life of a pooled obstacle: listed while live, the 25 s limit, damage put back on reuse,
// leaving by "Environment" volumes and by the play-area boundary.
#include "ObstacleTestKit.h"
#include "obstacles/Boundary.h"

using engine::Vec3;
using Korvel::ObstacleName;
using obstacle_tests::Counter;

// The rock has no velocity and no boundary or "Environment" volume is placed, so only the timer
// can end its life. That end must count as a forced disable and not as a kill.
TEST_F(ObstacleField, ListedWhileLiveAndForceDisabled25SecondsAfterEnabling) {
  EXPECT_TRUE(manager().NoObstacles());
  engine::GameObject& rock = Launch(ObstacleName::Ast_S1, Vec3(0));
  Counter forced, killed;
  forced.Watch(HealthOf(rock).ForceDisableEvent);
  killed.Watch(HealthOf(rock).KilledEvent);
  ASSERT_EQ(manager().Obstacles().size(), 1u);
  EXPECT_EQ(manager().Obstacles()[0].Get(), &ObstacleOf(rock));
  EXPECT_FALSE(manager().NoObstacles());

  // 24.9 s and then 0.2 s more make 25.1 s, which brackets the 25 s limit with 0.1 s to spare on
  // each side.
  RunSeconds(24.9);
  EXPECT_TRUE(rock.activeSelf()) << "nothing hit it and it stands inside the field";
  RunSeconds(0.2);
  EXPECT_FALSE(rock.activeSelf());
  EXPECT_EQ(forced.count, 1);
  EXPECT_EQ(killed.count, 0);
  EXPECT_TRUE(manager().NoObstacles());
}

TEST_F(ObstacleField, ReuseStartsAFreshPeriodAndRestoresAuthoredDamage) {
  engine::GameObject& rock = Launch(ObstacleName::Ast_S1, Vec3(0));
  const float authored = ObstacleOf(rock).DamageValue();
  // Leaves 5 s on the first life's timer. The second life is checked 6 s in, 26 s after the first
  // enabling, when a timer left over from the first would already have fired.
  RunSeconds(20);
  ObstacleOf(rock).AddDamage(5);
  EXPECT_FLOAT_EQ(ObstacleOf(rock).DamageValue(), authored + 5);
  HealthOf(rock).ForceDisable();

  engine::GameObject& again = Launch(ObstacleName::Ast_S1, Vec3(0));
  ASSERT_EQ(&again, &rock) << "the pool hands out the freed instance";
  EXPECT_FLOAT_EQ(ObstacleOf(again).DamageValue(), authored);
  RunSeconds(6);  // past the first life's 25 s
  EXPECT_TRUE(again.activeSelf()) << "the earlier timer was cancelled";
  // 6 + 19.2 = 25.2 s, just past the second life's own limit.
  RunSeconds(19.2);
  EXPECT_FALSE(again.activeSelf());
}

TEST_F(ObstacleField, ListKeepsEnablingOrderAndForgetsTheFirstToLeave) {
  engine::GameObject& a = Launch(ObstacleName::Ast_S1, Vec3(-5, 0, 0));
  engine::GameObject& b = Launch(ObstacleName::Crystal, Vec3(0));
  engine::GameObject& c = Launch(ObstacleName::Probe_CUE, Vec3(5, 0, 0));
  // With the middle entry gone, c has to move from index 2 to index 1, leaving no gap after a.
  HealthOf(b).Death();
  ASSERT_EQ(manager().Obstacles().size(), 2u);
  EXPECT_EQ(manager().Obstacles()[0].Get(), &ObstacleOf(a));
  EXPECT_EQ(manager().Obstacles()[1].Get(), &ObstacleOf(c));
}

TEST_F(ObstacleField, SecondManagerDestroysItsOwnObject) {
  engine::GameObject& extra = engine().CreateGameObject("More obstacles");
  extra.AddComponent<Korvel::ObstacleManager>();
  // `extra` refers to the object that is expected to be destroyed, so nothing may touch it after
  // this frame; the scene is searched by name instead.
  RunFrames(1);
  EXPECT_EQ(Korvel::ObstacleManager::instance(), &manager());
  EXPECT_EQ(engine().activeScene().Find("More obstacles"), nullptr);
}

TEST_F(ObstacleField, EnvironmentVolumeRemovesWithoutKillOrBreaking) {
  Volume("Environment", Vec3(0), Vec3(4));
  engine::GameObject& rock = Launch(ObstacleName::Ast_M1, Vec3(0));
  Counter killed, died;
  killed.Watch(HealthOf(rock).KilledEvent);
  died.Watch(HealthOf(rock).OnDeath);
  RunFrames(3);
  EXPECT_FALSE(rock.activeSelf());
  EXPECT_EQ(killed.count, 0) << "no kill, so no score";
  // OnDeath is raised although KilledEvent is not, so a listener to OnDeath also hears of
  // obstacles that were merely removed.
  EXPECT_EQ(died.count, 1);
  EXPECT_EQ(ActiveCount(ObstacleName::Ast_M1_Debris), 0);
}

TEST_F(ObstacleField, BoundaryForceDisablesObstaclesLeavingThePlayArea) {
  Volume<Korvel::Boundary>("Boundary", Vec3(0), Vec3(20, 4, 20));
  engine::GameObject& leaving = Launch(ObstacleName::Ast_S1, Vec3(5, 0, 0), Vec3(20, 0, 0));
  engine::GameObject& killedInside = Launch(ObstacleName::Ast_S1, Vec3(-5, 0, 0));
  Counter leavingForced, insideForced;
  leavingForced.Watch(HealthOf(leaving).ForceDisableEvent);
  insideForced.Watch(HealthOf(killedInside).ForceDisableEvent);
  // Something without hit points that is not an obstacle leaves too; it is left alone.
  engine::GameObject& stranger = engine().CreateGameObject("Stranger");
  stranger.AddComponent<engine::Rigidbody>().velocity = Vec3(-20, 0, 0);
  stranger.AddComponent<engine::SphereCollider>().isTrigger = true;
  // Both rocks have to be registered inside the box before one is killed, or its kill could not be
  // mistaken for an exit and the check on insideForced would show nothing.
  RunFrames(2);
  HealthOf(killedInside).Kill();

  RunSeconds(0.5);  // 10 units: the leaving rock is well out
  EXPECT_FALSE(leaving.activeSelf());
  EXPECT_EQ(leavingForced.count, 1);
  EXPECT_EQ(insideForced.count, 0) << "a killed obstacle's volume going away is no exit from play";
  EXPECT_TRUE(stranger.activeSelf());
}
