#include "scenes/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/Health.h"
#include "core/GlobalData.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "expedition/ContractController.h"
#include "expedition/ExpeditionController.h"
#include "expedition/ShipHangarTrigger.h"
#include "mission/BulletLauncher.h"
#include "mission/GameController.h"
#include "mission/PlayerController.h"
#include "mission/Ship.h"
#include "mission/TurretMissile.h"
#include "mission/TurretRotation.h"
#include "obstacles/Asteroid.h"
#include "obstacles/Obstacle.h"
#include "obstacles/ObstacleManager.h"
#include "scenes/ExpeditionAssembly.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_Player.h"
#include "ui/toolkit/UI_PointerStatus.h"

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

// The screen box around a laid-out rectangle.
engine::ui::Rect ScreenBox(const engine::ui::RectTransform& rect) {
  engine::Vec2 corners[4];
  rect.GetWorldCorners(corners);
  engine::Vec2 lo = corners[0], hi = corners[0];
  for (const engine::Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return engine::ui::Rect::MinMax(lo, hi);
}

bool Inside(const engine::ui::Rect& box, engine::Vec2 p) {
  return p.x > box.xMin() && p.x < box.xMax() && p.y > box.yMin() && p.y < box.yMax();
}
}  // namespace

std::optional<engine::Vec2> Autopilot::ClearPointTowards(engine::Vec2 from, engine::Vec2 to,
                                                         const engine::ui::Rect& area,
                                                         const std::vector<engine::ui::Rect>& avoid) {
  if (!area.Contains(from)) return std::nullopt;
  const engine::Vec2 d = to - from;
  // The farthest point of the segment still in the area.
  float t = 1;
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] > 0) t = std::min(t, (area.max()[axis] - from[axis]) / d[axis]);
    if (d[axis] < 0) t = std::min(t, (area.min()[axis] - from[axis]) / d[axis]);
  }
  // Back out of each box the point falls in, to just before the segment enters it. Each step
  // moves the point nearer to `from`, past a whole box, so every box is passed at most once.
  const float length = glm::length(d);
  const float step = length > 0 ? 1 / length : 0;  // a pixel, as a share of the segment
  for (size_t pass = 0; pass <= avoid.size(); ++pass) {
    const engine::Vec2 p = from + d * t;
    const engine::ui::Rect* hit = nullptr;
    for (const engine::ui::Rect& box : avoid)
      if (Inside(box, p)) hit = &box;
    if (!hit) return p;
    float enter = -1;  // where the segment enters the box; below 0 when `from` is in it
    for (int axis = 0; axis < 2; ++axis) {
      if (d[axis] > 0) enter = std::max(enter, (hit->min()[axis] - from[axis]) / d[axis]);
      if (d[axis] < 0) enter = std::max(enter, (hit->max()[axis] - from[axis]) / d[axis]);
    }
    if (enter <= 0) return std::nullopt;
    t = std::max(0.0f, enter - step);
  }
  return std::nullopt;
}

void Autopilot::FindControls(UI_PointerStatus& firingArea) {
  firingArea_ = &firingArea;
  controls_.clear();
  // Everything that answers a press on the HUD's canvases (the end and pause screens' canvas
  // sits under the HUD's), active or not: which of them show is checked every frame.
  engine::GameObject& root = firingArea.transform().root()->gameObject();
  for (engine::ui::IPointerDownHandler* handler : root.GetComponentsInChildren<engine::ui::IPointerDownHandler>(true)) {
    auto* component = dynamic_cast<engine::Component*>(handler);
    if (!component || component == &firingArea) continue;
    if (auto* rect = component->gameObject().GetComponent<engine::ui::RectTransform>()) controls_.emplace_back(rect);
  }
}

std::optional<engine::Vec2> Autopilot::FingerPointFor(engine::Vec2 turret, engine::Vec2 aim) {
  const engine::Screen& size = engine::Engine::Current().screen();
  engine::ui::Rect area{0, 0, float(size.width - 1), float(size.height - 1)};
  std::vector<engine::ui::Rect> avoid;
  const engine::ui::RectTransform* areaRect =
      firingArea_ ? firingArea_->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (areaRect) area = area.Intersect(ScreenBox(*areaRect));
  for (const auto& control : controls_)
    if (control && control->gameObject().activeInHierarchy()) {
      engine::ui::Rect box = ScreenBox(*control);
      box = {box.x - kButtonMargin, box.y - kButtonMargin, box.width + 2 * kButtonMargin,
             box.height + 2 * kButtonMargin};
      avoid.push_back(box);
    }
  std::optional<engine::Vec2> point = ClearPointTowards(turret, aim, area, avoid);
  // The last word is the interface's own: the press must land on the firing area.
  if (point && firingArea_)
    if (engine::ui::UISystem* ui = engine::ui::UISystem::Find())
      if (ui->Raycast(*point) != &firingArea_->gameObject()) return std::nullopt;
  return point;
}

Autopilot::Run Autopilot::CurrentRun() {
  Run run;
  if (GameController* game = GameController::instance()) {
    run.ship = game->ship.Get();
    run.camera = game->cam.Get();
    run.player = game->playerController.Get();
    const MissionHud* links = MissionHudOf(*game);
    run.hud = links ? links->player.Get() : nullptr;
    run.over = game->gameStop;
  } else if (ExpeditionController* expedition = ExpeditionController::instance()) {
    run.ship = expedition->ship.Get();
    run.camera = expedition->cam.Get();
    run.player = expedition->playerController.Get();
    const ExpeditionMode* mode = ExpeditionModeOf(*expedition);
    run.hud = mode ? mode->player.Get() : nullptr;
    run.hangar = mode ? mode->hangar.Get() : nullptr;
    run.over = expedition->Ended();
  }
  return run;
}

bool Autopilot::HangarCatches(const ShipHangarTrigger* hangar, const Obstacle& obstacle, const engine::Vec3& ship) {
  if (!hangar || !hangar->active) return false;
  const auto& kinds = hangar->obstaclesAuthorized;
  if (std::find(kinds.begin(), kinds.end(), obstacle._ObstacleName()) == kinds.end()) return false;
  const engine::Vec3 p = obstacle.transform().position();
  const engine::Vec3 v = VelocityOf(obstacle);
  const float hangarZ = hangar->transform().position().z;
  if (v.z > -0.01f || p.z < hangarZ) return false;
  const GlobalData* global = GlobalData::Instance();
  const float h = (global ? global->GetObstacleSize(obstacle._ObstacleName()) : 1) * 0.5f;
  const float x = p.x + v.x * (p.z - hangarZ) / -v.z;
  // A little inside the edge: the course is only nearly straight.
  return std::fabs(x - ship.x) < hangar->border - h - 0.3f;
}

bool Autopilot::Reacted(const Obstacle& obstacle) {
  const double now = engine::Engine::Current().time().time;
  auto [it, added] = sightings_.try_emplace(&obstacle);
  Sighting& seen = it->second;
  if (added || seen.seenAt != updates_ - 1) {
    engine::Random& random = engine::Rand();
    if (pace_ < 0) pace_ = random.Range(kPaceMin, kPaceMax);
    seen.reactedAt = now + std::max(0.05f, pace_ + random.Range(-kReactionSpread, kReactionSpread));
  }
  seen.seenAt = updates_;
  return now >= seen.reactedAt;
}

Obstacle* Autopilot::PickTarget(const engine::Vec3& ship, const ShipHangarTrigger* hangar) {
  urgentThreats_ = 0;
  ++updates_;
  // Forget obstacles gone from sight (back in their pool, or of a scene that has ended).
  if (updates_ % 600 == 0) std::erase_if(sightings_, [&](const auto& s) { return s.second.seenAt < updates_ - 1; });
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
    if (HangarCatches(hangar, *obstacle, ship)) continue;
    if (!Reacted(*obstacle)) continue;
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
  const Run run = CurrentRun();
  Ship* ship = run.ship;
  engine::Camera* camera = run.camera;
  if (run.over || !ship || !camera) {
    Lift();
    return;
  }
  const engine::Vec3 shipPosition = ship->transform().position();
  Obstacle* target = PickTarget(shipPosition, run.hangar);
  if (!target) {
    Lift();
    return;
  }
  TurretLaser* cannon = ship->turretLaser.Get();
  ChooseWeapon(run, *target);
  const bool beaming = cannon && cannon->launchingLaserBeam;
  // Lead the target: where it will be when a bullet from the muzzle gets there (two refinements
  // of the flight time are plenty at these speeds). The beam reaches it at once.
  engine::Vec3 muzzle = shipPosition;
  float bulletSpeed = 60;
  if (cannon) {
    if (cannon->bulletSpawn) muzzle = cannon->bulletSpawn->position();
    if (cannon->bulletLauncher && cannon->bulletLauncher->bulletSpeed > 1)
      bulletSpeed = cannon->bulletLauncher->bulletSpeed;
  }
  const PlayerController* player = run.player;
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
  UI_PointerStatus* firingArea = player ? player->firingArea.Get() : nullptr;
  if (firingArea && firingArea != firingArea_.Get()) FindControls(*firingArea);
  const TurretRotation* turning = cannon ? cannon->_TurretRotation() : nullptr;
  const engine::Vec3 turret = camera->WorldToScreenPoint(turning ? turning->transform().position() : shipPosition);
  const engine::Vec3 screen = camera->WorldToScreenPoint(aim);
  const std::optional<engine::Vec2> finger = FingerPointFor({turret.x, turret.y}, {screen.x, screen.y});
  if (!finger) {
    Lift();
    return;
  }
  Press(*finger);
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
void Autopilot::ChooseWeapon(const Run& run, const Obstacle& target) {
  PlayerController* player = run.player;
  UI_Player* hud = run.hud;
  TurretLaser* cannon = run.ship ? run.ship->turretLaser.Get() : nullptr;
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
