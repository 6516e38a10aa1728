// The four asteroid achievements earned by real contacts in the real game scene: obstacles taken
// from the scene's pools and launched as the wave spawner does, hazards shot down by a finger on
// the firing area, the pay and the notice through the achievement manager, the banner in the menu
// afterwards, and a restart on the same data folder that pays nothing again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EconomyTestKit.h"
#include "GameSceneTest.h"
#include "combat/Health.h"
#include "core/GamePool.h"
#include "core/ObjectPooler.h"
#include "core/SceneReferences.h"
#include "economy/GameFeedback.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "mission/Ship.h"
#include "obstacles/Asteroid.h"
#include "obstacles/Obstacle.h"
#include "scenes/GameScene.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_MenuFeedback.h"

namespace economy_test {
namespace {

using engine::Vec3;
using Korvel::GameFeedback;
using Korvel::ObstacleName;

constexpr int kFinger = 3;

// One way of destroying an asteroid, played out on the field around `at`.
struct Scenario {
  int id;                                                          // the achievement it counts for
  const char* title;                                               // its notice's title line
  std::function<bool(class CollisionPlay&, const Vec3& at)> play;  // true once the rock is gone
};

class CollisionPlay : public RestartTest {
 protected:
  // A start with the game scene (and the menu) registered, as the game's own start has them.
  void Begin() {
    Start();
    Korvel::RegisterGameScene(engine(), ShippedContent(), Korvel::GameSceneSettings{.visuals = false});
  }
  // A mission whose single wave stays open (one rock parked far up the field) while the test
  // launches obstacles of its own; returns once the ship has flown in.
  Korvel::GameController& Fly() {
    Korvel::LevelManager::currentLevel = mission_test::ParkedRockMission();
    Korvel::LevelProgress::instance()->ResetProgress();
    engine().LoadScene(Korvel::SceneReferences::GameScene);
    RunFrames(2);
    RunSeconds(2);
    return *Korvel::GameController::instance();
  }

 public:
  // Taken from the scene's pool and started as the wave spawner does.
  engine::GameObject& Launch(ObstacleName name, const Vec3& position, const Vec3& velocity = Vec3(0)) {
    engine::GameObject* obj = Korvel::ObjectPooler::GetPooledObject(Korvel::GamePool::instance()->Find(name));
    EXPECT_NE(obj, nullptr);
    obj->GetComponent<Korvel::Obstacle>()->Init(position, engine::math::kIdentity, velocity, Vec3(0));
    return *obj;
  }
  static Korvel::Health& HealthOf(engine::GameObject& obj) { return *obj.GetComponent<Korvel::Health>(); }
  // A finger held on the firing area over a point of the field until `done` (or the timeout).
  bool ShootAt(const Vec3& world, const std::function<bool()>& done, double seconds) {
    const Vec3 s = Korvel::GameController::instance()->cam->WorldToScreenPoint(world);
    engine().input().Push({engine::PointerAction::Down, kFinger, engine::Vec2(s.x, s.y)});
    const bool ok = RunUntil(done, seconds);
    engine().input().Push({engine::PointerAction::Up, kFinger, engine::Vec2(s.x, s.y)});
    RunFrames(2);
    return ok;
  }
  bool RunUntilGone(engine::GameObject& rock, double seconds) {
    return RunUntil([&] { return !rock.activeSelf(); }, seconds);
  }

 protected:
  static std::vector<Scenario> Scenarios();
  static const Korvel::PlayerData::AchievementData& Entry(int id) { return Player().achievementDatas[size_t(id)]; }
  static std::vector<std::string> Notices() {
    std::vector<std::string> notices;
    for (const Korvel::Feedback& f : GameFeedback::Feedbacks())
      notices.push_back(f.Message + " " + std::to_string(f.TransactionValue));
    return notices;
  }
  // Plays every scenario once, each in a stretch of the field of its own.
  void PlayAll() {
    const Vec3 ship = Korvel::GameController::instance()->ship->transform().position();
    for (const Scenario& s : Scenarios()) {
      SCOPED_TRACE(s.title);
      EXPECT_TRUE(s.play(*this, ship + Vec3(-5, 0, 11))) << "the rock was not destroyed";
      RunSeconds(0.5);  // the effects die down
      ASSERT_FALSE(Korvel::GameController::instance()->gameStop) << "the mission ended under the test";
    }
  }
};

std::vector<Scenario> CollisionPlay::Scenarios() {
  return {
      // A small rock drifting into a big one breaks on it.
      {2, "COSMIC BILLIARDS",
       [](CollisionPlay& t, const Vec3& at) {
         engine::GameObject& small = t.Launch(ObstacleName::Ast_S1, at, Vec3(4, 0, 0));
         engine::GameObject& big = t.Launch(ObstacleName::Ast_B1, at + Vec3(6, 0, 0));
         const bool gone = t.RunUntilGone(small, 3);
         EXPECT_TRUE(big.activeSelf()) << "the bigger rock outlasts the contact";
         HealthOf(big).ForceDisable();
         return gone;
       }},
      // An energy particle shot beside a rock: its explosion takes the rock with it.
      {3, "OVERCHARGED",
       [](CollisionPlay& t, const Vec3& at) {
         engine::GameObject& particle = t.Launch(ObstacleName::Energy_Particle, at);
         engine::GameObject& rock = t.Launch(ObstacleName::Ast_S1, at + Vec3(2.2f, 0, 0.8f));
         EXPECT_TRUE(t.ShootAt(
             at, [&] { return !particle.activeSelf(); }, 5))
             << "the particle was not shot down";
         return t.RunUntilGone(rock, 2);
       }},
      // An electric cloud shot beside a rock: its shock wave flings the rock off the field.
      {4, "STORM CHASER",
       [](CollisionPlay& t, const Vec3& at) {
         engine::GameObject& cloud = t.Launch(ObstacleName::Cloud_Electric, at);
         engine::GameObject& rock = t.Launch(ObstacleName::Ast_S1, at + Vec3(-3.5f, 0, 1.5f));
         EXPECT_TRUE(t.ShootAt(
             at, [&] { return !cloud.activeSelf(); }, 6))
             << "the cloud was not shot down";
         const bool gone = t.RunUntilGone(rock, 15);
         EXPECT_GT(std::fabs(rock.transform().position().x - at.x), 4) << "the rock went without being flung";
         return gone;
       }},
      // A small rock flying into a crystal is struck down by it.
      {5, "SHATTERED",
       [](CollisionPlay& t, const Vec3& at) {
         engine::GameObject& rock = t.Launch(ObstacleName::Ast_S1, at, Vec3(4, 0, 0));
         engine::GameObject& crystal = t.Launch(ObstacleName::Crystal, at + Vec3(5, 0, 0));
         const bool gone = t.RunUntilGone(rock, 3);
         if (crystal.activeSelf()) HealthOf(crystal).ForceDisable();
         return gone;
       }},
  };
}

// Each way counts one at a time from the player's progress; the contact that reaches the target
// pays once and queues its notice, and the notice is the menu banner's once the player is back.
TEST_F(CollisionPlay, EachWayOfDestroyingAnAsteroidCountsAndPaysOnce) {
  Begin();
  Fly();
  PlayAll();
  for (const Scenario& s : Scenarios()) {
    EXPECT_FLOAT_EQ(Entry(s.id).progress, 1) << s.title << ": one destroyed rock, one step";
    EXPECT_FALSE(Entry(s.id).unlocked) << s.title;
  }
  EXPECT_EQ(Player().credits, 0);
  EXPECT_TRUE(Notices().empty());

  // One short of the target each: the next such rock unlocks.
  for (const Scenario& s : Scenarios()) Player().achievementDatas[size_t(s.id)].progress = 19;
  PlayAll();
  std::vector<std::string> expected;
  for (const Scenario& s : Scenarios()) {
    EXPECT_TRUE(Entry(s.id).unlocked) << s.title;
    EXPECT_FLOAT_EQ(Entry(s.id).progress, 20) << s.title;
    expected.push_back(std::string("ACHIEVEMENT UNLOCKED\n") + s.title + " 300");
  }
  EXPECT_EQ(Player().credits, 4 * 300);
  EXPECT_EQ(Notices(), expected);
  for (int id : {0, 1, 6, 7, 8, 9}) EXPECT_FALSE(Entry(id).unlocked) << id;

  PlayAll();
  EXPECT_EQ(Player().credits, 4 * 300) << "an unlocked achievement pays no more";
  EXPECT_EQ(Notices().size(), 4u);

  // Home: the banner shows the first of them, with its amount.
  engine().LoadScene(Korvel::SceneReferences::MenuScene);
  RunFrames(3);
  ASSERT_TRUE(Korvel::UI_MainMenu::Instance());
  engine::GameObject* object = engine().Find("Feedback");
  ASSERT_TRUE(object);
  auto& banner = *object->GetComponent<Korvel::UI_MenuFeedback>();
  RunSeconds(2.5);
  EXPECT_EQ(banner.feedbackText->text(), "ACHIEVEMENT UNLOCKED\nCOSMIC BILLIARDS");
  EXPECT_GT(banner.feedbackGroup->alpha(), 0.9f);
  EXPECT_EQ(banner.creditTransactionText->text(), "+300");
}

// What real play unlocked is stored; after a restart the same contacts neither count nor pay.
TEST_F(CollisionPlay, ARestartDoesNotPayAgain) {
  Begin();
  for (const Scenario& s : Scenarios()) Player().achievementDatas[size_t(s.id)].progress = 19;
  Fly();
  PlayAll();
  ASSERT_EQ(Player().credits, 4 * 300);
  Save();

  Begin();
  for (const Scenario& s : Scenarios()) EXPECT_TRUE(Entry(s.id).unlocked) << s.title;
  ASSERT_EQ(Player().credits, 4 * 300);
  Fly();
  PlayAll();
  EXPECT_EQ(Player().credits, 4 * 300) << "paid again after the restart";
  EXPECT_TRUE(Notices().empty());
  for (const Scenario& s : Scenarios()) EXPECT_FLOAT_EQ(Entry(s.id).progress, 20) << s.title;
}

}  // namespace
}  // namespace economy_test
