#include "scenes/Autopilot.h"
#include "scenes/HudAssembly.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "mission/BulletLauncher.h"
#include "mission/GameController.h"
#include "combat/Health.h"
#include "mission/PlayerController.h"
#include "mission/Ship.h"
#include "mission/TurretMissile.h"
#include "ui/ingame/UI_Player.h"
#include "obstacles/Asteroid.h"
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

Obstacle* Autopilot::PickTarget(const engine::Vec3& ship) {
  urgentThreats_ = 0;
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
      if (std::fabs(x - ship.x) < kThreatHalfWidth && t < kUrgentTime) ++urgentThreats_;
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
  TurretLaser* cannon = ship->turretLaser.Get();
  ChooseWeapon(*game, *target);
  const bool beaming = cannon && cannon->launchingLaserBeam;
  // Lead the target: where it will be when a bullet from the muzzle gets there (two refinements
  // of the flight time are plenty at these speeds). The beam reaches it at once.
  engine::Vec3 muzzle = shipPosition;
  float bulletSpeed = 60;
  if (cannon) {
    if (cannon->bulletSpawn) muzzle = cannon->bulletSpawn->position();
    if (cannon->bulletLauncher && cannon->bulletLauncher->bulletSpeed > 1) bulletSpeed = cannon->bulletLauncher->bulletSpeed;
  }
  const PlayerController* player = game->playerController.Get();
  if (player && player->_WeaponMode() == PlayerController::WeaponMode::Missile && !ship->turretMissiles.empty()) {
    const TurretMissile* rack = ship->turretMissiles.front().Get();
    if (rack && rack->bulletLauncher && rack->bulletLauncher->bulletSpeed > 1) {
      bulletSpeed = rack->bulletLauncher->bulletSpeed;
      muzzle = rack->transform().position();
    }
  }
  const engine::Vec3 p = target->transform().position();
  const engine::Vec3 v = VelocityOf(*target);
  engine::Vec3 aim = p;
  if (!beaming)
    for (int i = 0; i < 2; ++i) aim = p + v * (engine::math::Distance(aim, muzzle) / bulletSpeed);
  const engine::Vec3 screen = camera->WorldToScreenPoint(aim);
  const engine::Screen& size = engine::Engine::Current().screen();
  Press(engine::Vec2(engine::math::Clamp(screen.x, 0.0f, float(size.width - 1)),
                     engine::math::Clamp(screen.y, 0.0f, float(size.height - 1))));
}

bool Autopilot::IsBigAsteroid(const Obstacle& obstacle) {
  const Health* health = obstacle.health.Get();
  return obstacle.GetComponent<Asteroid>() && health && health->_Health() >= kBigHitPoints;
}

// Presses the weapon buttons as a player would, when the HUD offers them. The beam waits, with a
// full cannon, for a rush (several obstacles about to hit the ship): it empties the cannon, and a
// full cannon's bullets do more over a wave than a beam fired whenever it is ready (played on the
// catalog, firing it at once lost late missions that the cannon alone wins). Missiles go to big
// rocks; they stay selected until the first rack is empty.
void Autopilot::ChooseWeapon(GameController& game, const Obstacle& target) {
  PlayerController* player = game.playerController.Get();
  const MissionHud* links = MissionHudOf(game);
  UI_Player* hud = links ? links->player.Get() : nullptr;
  TurretLaser* cannon = game.ship ? game.ship->turretLaser.Get() : nullptr;
  if (!player || !hud || !cannon || !player->on || cannon->launchingLaserBeam) return;
  if (cannon->isFullPower && hud->LaserButtonEnabled() && urgentThreats_ >= kBeamCrowd) {
    hud->SelectLaserBeam();
    return;
  }
  if (player->_WeaponMode() == PlayerController::WeaponMode::Laser && hud->MissileButtonEnabled() &&
      IsBigAsteroid(target))
    hud->SelectMissile();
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
