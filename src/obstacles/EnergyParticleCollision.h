#pragma once
// The energy particle's contacts: the ship gets a burn where it touched the particle, which then
// burns away; from then on the particle ignores every contact. Asteroids that touch it start
// burning by their own contact handling.
//
// Its volume goes off while it burns away: it can be neither shot nor caught in a blast then,
// so it earns no points and makes no explosion (the ship has already taken its burn).
#include "obstacles/ObstacleCollision.h"

namespace Korvel {

class EnergyParticle;

class EnergyParticleCollision : public ObstacleCollision {
 public:
  // Authored.
  engine::Ref<EnergyParticle> energyParticle;

  bool burnAway = false;  // the ship has touched it

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void PlayerCollision(engine::Collider& other) override;
};

}  // namespace Korvel
