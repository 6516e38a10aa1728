#pragma once
// A play field for obstacle tests: the obstacle list, the shipped catalog's obstacle templates in
// a pool set, and helpers to launch obstacles and put volumes (ship, walls, boundary) beside them.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "ShippedContent.h"
#include "combat/Health.h"
#include "core/GamePool.h"
#include "core/ObjectPooler.h"
#include "core/TagReferences.h"
#include "core/content/Content.h"
#include "core/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "obstacles/Obstacle.h"
#include "obstacles/ObstacleManager.h"
#include "obstacles/ObstacleTemplates.h"

namespace obstacle_tests {

// The shipped catalog, read once per test program.
inline const Korvel::Content& ShippedContent() { return *test_support::ShippedContent(); }

// Counts the raises of an event.
struct Counter {
  int count = 0;
  template <class E>
  void Watch(E& event) {
    event.Subscribe([this] { ++count; });
  }
};

}  // namespace obstacle_tests

class ObstacleField : public EngineTest {
 protected:
  explicit ObstacleField(bool visuals = true) {
    manager_ = &engine().CreateGameObject("Obstacles").AddComponent<Korvel::ObstacleManager>();
    engine::GameObject& poolObject = engine().CreateGameObject("GamePool");
    poolObject.SetActive(false);  // the pools are registered when it awakes
    pools_ = &poolObject.AddComponent<Korvel::GamePool>();
    EXPECT_TRUE(Korvel::RegisterObstacleTemplates(*pools_, obstacle_tests::ShippedContent(), visuals));
    poolObject.SetActive(true);
  }

  Korvel::ObstacleManager& manager() { return *manager_; }
  Korvel::GamePool& pools() { return *pools_; }

  // Launches an obstacle as the wave spawner does: taken from its pool, then Init.
  engine::GameObject& Launch(Korvel::ObstacleName name, const engine::Vec3& position,
                             const engine::Vec3& velocity = engine::Vec3(0),
                             const engine::Vec3& spin = engine::Vec3(0)) {
    engine::GameObject* obj = Korvel::ObjectPooler::GetPooledObject(pools().Find(name));
    EXPECT_NE(obj, nullptr);
    obj->GetComponent<Korvel::Obstacle>()->Init(position, engine::math::kIdentity, velocity, spin);
    return *obj;
  }

  // A ship stand-in: a "Player" volume with plain hit points.
  engine::GameObject& Ship(const engine::Vec3& position, float hitPoints = 100) {
    engine::GameObject& ship = engine().CreateGameObject("Ship");
    ship.SetActive(false);
    ship.SetTag(Korvel::TagReferences::Player());
    ship.transform().SetPosition(position);
    ship.AddComponent<engine::SphereCollider>().isTrigger = true;
    ship.AddComponent<Korvel::Health>().maxHealth = hitPoints;
    ship.SetActive(true);
    return ship;
  }

  // A static trigger box with a tag ("Environment", "Boundary", ...), with an optional component.
  template <class C = engine::Component>
  engine::GameObject& Volume(const std::string& tag, const engine::Vec3& position, const engine::Vec3& size) {
    engine::GameObject& obj = engine().CreateGameObject(tag);
    obj.SetActive(false);
    obj.SetTag(tag);
    obj.transform().SetPosition(position);
    auto& box = obj.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    if constexpr (!std::is_same_v<C, engine::Component>) obj.AddComponent<C>();
    obj.SetActive(true);
    return obj;
  }

  // Active instances of a pool.
  int ActiveCount(Korvel::ObstacleName name) {
    int n = 0;
    for (const auto& ref : pools().obstaclePool.at(name).Instances())
      if (ref && ref->activeSelf()) ++n;
    return n;
  }
  template <class Name>
  int ActiveEffects(Name name) {
    int n = 0;
    for (const auto& ref : pools().Find(name)->Instances())
      if (ref && ref->activeSelf()) ++n;
    return n;
  }

  static Korvel::Health& HealthOf(engine::GameObject& obj) { return *obj.GetComponent<Korvel::Health>(); }
  static Korvel::Obstacle& ObstacleOf(engine::GameObject& obj) { return *obj.GetComponent<Korvel::Obstacle>(); }

 private:
  Korvel::ObstacleManager* manager_ = nullptr;
  Korvel::GamePool* pools_ = nullptr;
};

// The same field with the templates of headless runs: no models, effects that emit nothing.
class HeadlessObstacleField : public ObstacleField {
 protected:
  HeadlessObstacleField() : ObstacleField(false) {}
};
