/*
 * Gathers the emitter group once in Awake, relights it on each enable and passes it to the
 * manager's fade on each disable.
 */
#include "obstacles/VFX_Thruster.h"

#include "engine/render/ParticleSystem.h"

namespace Korvel {

void VFX_Thruster::Awake() {
  if (particle) particles = VFX_Manager::GetParticlesInChildrenToArray(*particle);
}

void VFX_Thruster::OnEnable() {
  if (particle) particle->Play();
  VFX_Manager::SetParticlesAlpha(particles, 1);
}

void VFX_Thruster::OnDisable() {
  if (VFX_Manager* manager = VFX_Manager::Instance()) manager->FadeParticles(particles, kFadeSeconds);
}

}  // namespace Korvel
