#pragma once
// The laser bullet: it damages what it hits, passes through crystals, leaves an impact effect
// when it ends and does half damage to its own ship.
#include "core/PoolNames.h"
#include "mission/BulletCollision.h"

namespace Korvel {

class LaserCollision : public BulletCollision {
 public:
  // Authored.
  VFXName explosionVFXName = VFXName::LaserImpact;
  float explosionScale = 1;

  void SetBulletExplosionScale(float scale) { explosionScale = scale; }

  void EntityCollision(engine::Collider& other) override;
  void DisableBullet() override;
  void SelfTakeDamage(Health& health) override;
};

}  // namespace Korvel
