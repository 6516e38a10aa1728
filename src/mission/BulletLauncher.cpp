/*
 * Takes bullets from a named pool and launches them under one cooldown. Fire takes and launches in
 * one call, while BulletInstance hands out an inert bullet that EnableBullet launches later. Both
 * launches need bulletTimer, advanced each frame by the process from Start, to have reached
 * bulletRate, and both set it back to 0.
 */
#include "mission/BulletLauncher.h"

#include "combat/BulletMover.h"
#include "core/GamePool.h"
#include "core/ObjectPooler.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "mission/BulletCollision.h"

namespace Korvel {

void BulletLauncher::Init(float speed, float rate, float damage) {
  bulletSpeed = speed;
  bulletDamage = damage;
  // Stored as the seconds between launches: a rate of 4 becomes 0.25.
  bulletRate = 1.0f / rate;
}

void BulletLauncher::UpdateProperties(float speed, float rate, float damage) {
  bulletSpeed = speed;
  bulletRate = rate;
  bulletDamage = damage;
}

void BulletLauncher::Start() { StartProcess(TimerProcess()); }

engine::Process BulletLauncher::TimerProcess() {
  while (true) {
    bulletTimer += engine::GameTime().deltaTime;
    co_await engine::NextFrame();
  }
}

// Returns null when there is no pool or it yields no bullet. Speed and damage are written at the
// moment of taking, so a held bullet keeps those values even if the launcher's change before
// EnableBullet.
engine::GameObject* BulletLauncher::TakeBullet(const engine::Vec3& position, const engine::Quat& rotation) {
  GamePool* pools = GamePool::instance();
  if (!pools) return nullptr;
  engine::GameObject* bullet = ObjectPooler::GetPooledObject(pools->Find(projectileName));
  if (!bullet) return nullptr;
  ObjectPooler::SetPooledObject(*bullet, position, rotation);
  if (auto* mover = bullet->GetComponent<BulletMover>()) mover->speed = bulletSpeed;
  if (auto* collision = bullet->GetComponent<BulletCollision>()) collision->Init(origin.Get(), bulletDamage);
  return bullet;
}

void BulletLauncher::Fire(const engine::Vec3& position, const engine::Quat& rotation) {
  if (bulletTimer < bulletRate) return;
  // Reset before the bullet is taken, so a failed take also costs the full wait and invokes no
  // event.
  bulletTimer = 0;
  engine::GameObject* bullet = TakeBullet(position, rotation);
  if (!bullet) return;
  OnLaunchBullet.Invoke(bullet);
  OnLaunch.Invoke();
}

// Leaves the cooldown alone, so a bullet can be taken while the launcher is still waiting. Each
// part switched off here has its counterpart in EnableBullet; keep the two in step.
engine::GameObject* BulletLauncher::BulletInstance(const engine::Vec3& position, const engine::Quat& rotation) {
  engine::GameObject* bullet = TakeBullet(position, rotation);
  if (!bullet) return nullptr;
  if (auto* mover = bullet->GetComponent<BulletMover>()) mover->SetEnabled(false);
  if (auto* collision = bullet->GetComponent<BulletCollision>()) collision->SetEnabled(false);
  if (auto* body = bullet->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  if (auto* volume = bullet->GetComponent<engine::Collider>()) volume->SetEnabled(false);
  return bullet;
}

bool BulletLauncher::EnableBullet(engine::GameObject& bullet, const engine::Vec3& direction) {
  // On false nothing has changed: the bullet stays inert and the caller can try again.
  if (bulletTimer < bulletRate) return false;
  bulletTimer = 0;
  if (auto* collision = bullet.GetComponent<BulletCollision>()) collision->SetEnabled(true);
  auto* mover = bullet.GetComponent<BulletMover>();
  if (mover) {
    // The direction goes in first, so the mover is not enabled with an old one.
    mover->SetDir(direction);
    mover->SetEnabled(true);
  }
  if (auto* body = bullet.GetComponent<engine::Rigidbody>()) body->isKinematic = false;
  if (auto* volume = bullet.GetComponent<engine::Collider>()) volume->SetEnabled(true);
  return true;
}

}  // namespace Korvel
