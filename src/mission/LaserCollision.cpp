/*
 * Adds damage and an impact effect to the base bullet's collision handling. A hit deals its damage
 * first and then ends the bullet, unless the target is a crystal.
 */
#include "mission/LaserCollision.h"

#include "combat/Health.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "obstacles/Crystal.h"
#include "obstacles/PooledEffects.h"
#include "obstacles/TransformTool.h"

namespace Korvel {

void LaserCollision::EntityCollision(engine::Collider& other) {
  BulletCollision::EntityCollision(other);
  engine::GameObject& obj = other.gameObject();
  if (Health* health = obj.GetComponent<Health>()) health->TakeDamage(damageValue);
  if (!obj.GetComponent<Crystal>()) DisableBullet();
}

void LaserCollision::DisableBullet() {
  BulletCollision::DisableBullet();
  // Steps back 2 units against the flight direction: a bullet ending at 10 along its path leaves
  // the effect at 8.
  const engine::Vec3 at = transform().position() - 2.0f * transform().forward();
  if (engine::GameObject* impact = PooledEffects::Take(explosionVFXName, at, transform().rotation()))
    TransformTool::SetTransformScale(impact->transform(), explosionScale, true);
}

void LaserCollision::SelfTakeDamage(Health& health) { health.TakeDamage(damageValue * 0.5f); }

}  // namespace Korvel
