#pragma once
// The missile's contacts: it deals no damage itself. Whatever ends it (an obstacle, another
// bullet, its lifetime) leaves its explosion effect at its place, and the explosion does the
// damage, sparing the ship that fired it.
#include "core/PoolNames.h"
#include "mission/BulletCollision.h"

namespace Korvel {

class MissileCollision : public BulletCollision {
 public:
  // Authored.
  EffectName explosionEffect = EffectName::MissileExplosion;

  void EntityCollision(engine::Collider& other) override;
  void DisableBullet() override;
  void SelfTakeDamage(Health&) override {}
};

}  // namespace Korvel
