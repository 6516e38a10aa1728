/*
 * Connects a probe to its Health: Start ties the explosion to OnDeath, and CheckOnKilled ties a
 * caller's callback to KilledEvent.
 */
#include "obstacles/Probe.h"

#include "combat/Health.h"
#include "flow/SceneLoader.h"
#include "obstacles/PooledEffects.h"
#include "services/SoundManager.h"

namespace Korvel {

void Probe::Start() {
  if (health) health->OnDeath.Subscribe(this, [this] { DeathHandler(); });
}

void Probe::DeathHandler() {
  if (SceneLoader::IsLoadingScene()) return;
  PooledEffects::Take(VFXName::ProbeExplosion, transform());
  SoundManager::PlayMultiSoundAt("rock_break", explosionAudioVolume, transform().position());
}

void Probe::CheckOnKilled(std::function<void()> onKilled) {
  // A call made while health is unset leaves the flag false, so a later call can still attach.
  if (checkOnKilled_ || !health) return;
  checkOnKilled_ = true;
  health->KilledEvent.Subscribe(this, std::move(onKilled));
}

}  // namespace Korvel
