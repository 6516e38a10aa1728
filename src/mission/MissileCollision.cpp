/*
 * Ends a missile on contact, after the base contact handling, and leaves a pooled explosion that
 * is told who fired. Place, rotation and shooter are read before the base switch-off; with no
 * explosion from the pool, the missile just ends.
 */
#include "mission/MissileCollision.h"

#include "engine/core/GameObject.h"
#include "obstacles/PooledEffects.h"
#include "obstacles/effects/ExplosionEffect.h"

namespace Korvel {

void MissileCollision::EntityCollision(engine::Collider& other) {
  BulletCollision::EntityCollision(other);
  DisableBullet();
}

void MissileCollision::DisableBullet() {
  // Taken before the switch-off, which forgets the shooter.
  engine::Transform* shooter = origin.Get();
  const engine::Vec3 at = transform().position();
  const engine::Quat rotation = transform().rotation();
  BulletCollision::DisableBullet();
  engine::GameObject* explosion = PooledEffects::Take(explosionEffect, at, rotation);
  if (!explosion) return;
  if (auto* blast = explosion->GetComponent<ExplosionEffect>()) blast->SetOrigin(shooter);
}

}  // namespace Korvel
