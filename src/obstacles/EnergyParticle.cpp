/*
 * Handles the particle's damage look and its two endings. Awake records the emitters' values,
 * which OnEnable restores and DamageHandler builds on. A kill reaches KillHandler and explodes,
 * while BurnAway sets the burning flag first, so that a killed event raised during the burn is
 * ignored.
 */
#include "obstacles/EnergyParticle.h"

#include <algorithm>
#include <cmath>

#include "combat/Health.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "flow/SceneLoader.h"
#include "obstacles/ElectricCloud.h"
#include "obstacles/PooledEffects.h"
#include "services/SoundManager.h"

namespace Korvel {

void EnergyParticle::Awake() {
  if (vfxEnergy) {
    initSize = vfxEnergy->main.startSize.constant();
    initNoiseFrequency = vfxEnergy->noise.frequency;
    initNoiseStrength = vfxEnergy->noise.strength.constant();
    maxEnergy = vfxEnergy->main.maxParticles;
  }
  if (vfxMain) maxMain = vfxMain->main.maxParticles;
}

void EnergyParticle::Start() {
  if (!health) return;
  health->TakeDamageEvent.Subscribe(this, [this] { DamageHandler(); });
  health->KilledEvent.Subscribe(this, [this] { KillHandler(); });
}

void EnergyParticle::OnEnable() {
  if (vfxEnergy) {
    vfxEnergy->main.startSize = initSize;
    vfxEnergy->noise.frequency = initNoiseFrequency;
    vfxEnergy->noise.strength = initNoiseStrength;
  }
  RestoreCounts();
  // Without this, a reused particle that had burned away before would be killed with no explosion.
  burning = false;
}

void EnergyParticle::RestoreCounts() {
  if (vfxMain) vfxMain->main.maxParticles = maxMain;
  if (vfxEnergy) vfxEnergy->main.maxParticles = maxEnergy;
}

void EnergyParticle::DamageHandler() {
  if (!vfxEnergy || !health) return;
  const float f = engine::math::Clamp01(DamageFraction(*health));
  // Each value is set from its initial one, so hits do not compound: size 0.32 with targetSize
  // 0.45 at half damage gives 0.32 + 0.225 = 0.545.
  vfxEnergy->main.startSize = initSize + f * targetSize;
  // The absolute difference means damage never lowers the value, even if the initial one lies
  // above the maximum.
  vfxEnergy->noise.frequency = initNoiseFrequency + f * std::fabs(maxNoiseFrequency - initNoiseFrequency);
  vfxEnergy->noise.strength = initNoiseStrength + f * std::fabs(maxNoiseStrength - initNoiseStrength);
}

void EnergyParticle::KillHandler() {
  if (SceneLoader::IsLoadingScene() || burning) return;
  PooledEffects::Take(EffectName::EnergyExplosion, transform());
  SoundManager::PlayMultiSoundAt("fire_explosion", transform().position());
}

void EnergyParticle::BurnAway() {
  burning = true;
  if (rb) rb->velocity = engine::Vec3(0);
  StartProcess(BurnAwayProcess());
}

engine::Process EnergyParticle::BurnAwayProcess() {
  float elapsed = 0;
  while (elapsed < kFadeSeconds) {
    elapsed += engine::GameTime().deltaTime;
    // Worked from the total elapsed time, so rounding does not build up over frames: with maxMain
    // 24, 0.1 s leaves 24 - 12 = 12, and from 0.2 s on the result stays at 0.
    if (vfxMain) vfxMain->main.maxParticles = std::max(0, maxMain - int(kMainDropPerSecond * elapsed));
    if (vfxEnergy) vfxEnergy->main.maxParticles = std::max(0, maxEnergy - int(kEnergyDropPerSecond * elapsed));
    co_await engine::NextFrame();
  }
  // A main count of 200 would still be about 80 when the loop ends, so zero is set outright.
  if (vfxMain) vfxMain->main.maxParticles = 0;
  if (vfxEnergy) vfxEnergy->main.maxParticles = 0;
  co_await engine::Wait(kEmptySeconds);
  // Removed without a kill: no explosion, no score. The counts are put back for the next use.
  if (health) health->Death();
  RestoreCounts();
}

}  // namespace Korvel
