#include "scenes/Autopilot.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "mission/BulletLauncher.h"
#include "mission/GameController.h"
#include "mission/Ship.h"
#include "obstacles/Obstacle.h"
#include "obstacles/ObstacleManager.h"

namespace Korvel {

namespace {
// Sideways distance from the ship's centre within which a course counts as hitting it: half the
// hull's width plus a margin for the obstacle's own size.
constexpr float kThreatHalfWidth = 4.5f;
// Obstacles beyond this depth are not on the screen yet.
constexpr float kVisibleDepth = 28;

engine::Vec3 VelocityOf(const Obstacle& obstacle) {
  const engine::Rigidbody* body = obstacle.rb.Get();
  return body ? body->velocity : engine::Vec3(0);
}
}  // namespace

Obstacle* Autopilot::PickTarget(const engine::Vec3& ship) const {
  ObstacleManager* manager = ObstacleManager::instance();
  if (!manager) return nullptr;
  Obstacle* threat = nullptr;
  float threatTime = std::numeric_limits<float>::max();
  Obstacle* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : manager->Obstacles()) {
    Obstacle* obstacle = ref.Get();
    if (!obstacle || !obstacle->gameObject().activeInHierarchy()) continue;
    const engine::Vec3 p = obstacle->transform().position();
    if (p.z > kVisibleDepth || p.z < ship.z) continue;  // not in sight yet, or already past the guns
    const engine::Vec3 v = VelocityOf(*obstacle);
    if (v.z < -0.01f) {
      const float t = (p.z - ship.z) / -v.z;
      const float x = p.x + v.x * t;
      if (std::fabs(x - ship.x) < kThreatHalfWidth && t < threatTime) {
        threatTime = t;
        threat = obstacle;
      }
    }
    const float d = engine::math::Distance(p, ship);
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = obstacle;
    }
  }
  return threat ? threat : nearest;
}

void Autopilot::Update() {
  GameController* game = GameController::instance();
  Ship* ship = game ? game->ship.Get() : nullptr;
  engine::Camera* camera = game ? game->cam.Get() : nullptr;
  if (!game || game->gameStop || !ship || !camera) {
    Lift();
    return;
  }
  const engine::Vec3 shipPosition = ship->transform().position();
  Obstacle* target = PickTarget(shipPosition);
  if (!target) {
    Lift();
    return;
  }
  // Lead the target: where it will be when a bullet from the muzzle gets there (two refinements
  // of the flight time are plenty at these speeds).
  engine::Vec3 muzzle = shipPosition;
  float bulletSpeed = 60;
  if (TurretLaser* cannon = ship->turretLaser.Get()) {
    if (cannon->bulletSpawn) muzzle = cannon->bulletSpawn->position();
    if (cannon->bulletLauncher && cannon->bulletLauncher->bulletSpeed > 1) bulletSpeed = cannon->bulletLauncher->bulletSpeed;
  }
  const engine::Vec3 p = target->transform().position();
  const engine::Vec3 v = VelocityOf(*target);
  engine::Vec3 aim = p;
  for (int i = 0; i < 2; ++i) aim = p + v * (engine::math::Distance(aim, muzzle) / bulletSpeed);
  const engine::Vec3 screen = camera->WorldToScreenPoint(aim);
  const engine::Screen& size = engine::Engine::Current().screen();
  Press(engine::Vec2(engine::math::Clamp(screen.x, 0.0f, float(size.width - 1)),
                     engine::math::Clamp(screen.y, 0.0f, float(size.height - 1))));
}

void Autopilot::Press(engine::Vec2 screen) {
  engine::Input& input = engine::Engine::Current().input();
  input.Push({down_ ? engine::PointerAction::Move : engine::PointerAction::Down, kFinger, screen});
  down_ = true;
  at_ = screen;
}

void Autopilot::Lift() {
  if (!down_ || !engine::Engine::HasCurrent()) return;
  engine::Engine::Current().input().Push({engine::PointerAction::Up, kFinger, at_});
  down_ = false;
}

}  // namespace Korvel
