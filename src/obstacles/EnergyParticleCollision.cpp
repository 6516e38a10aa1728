/*
 * Passes the particle's contacts on until the ship touches it. That contact sets burnAway, which
 * makes OnTriggerEnter drop later ones until the next enable clears it.
 */
#include "obstacles/EnergyParticleCollision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "obstacles/EnergyParticle.h"
#include "obstacles/PooledEffects.h"

namespace Korvel {

void EnergyParticleCollision::OnEnable() {
  burnAway = false;
  if (auto* volume = GetComponent<engine::Collider>()) volume->SetEnabled(true);
}

void EnergyParticleCollision::OnTriggerEnter(engine::Collider& other) {
  if (burnAway) return;
  ObstacleCollision::OnTriggerEnter(other);
}

void EnergyParticleCollision::PlayerCollision(engine::Collider& other) {
  burnAway = true;
  if (auto* volume = GetComponent<engine::Collider>()) volume->SetEnabled(false);
  if (energyParticle) energyParticle->BurnAway();
  // The flame sits on the other collider, at its point nearest the particle.
  PooledEffects::Take(EffectName::BurnFlame, other.ClosestPoint(transform().position()), engine::math::kIdentity);
}

}  // namespace Korvel
