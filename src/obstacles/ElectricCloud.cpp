/*
 * Drives the cloud's look and its end from Health events and from Impact. Awake records the
 * authored colour and rate, OnEnable restores them for each reuse, and DamageHandler moves both
 * towards their damaged values. Impact does not go through Health: it halts the cloud and starts a
 * process that switches the object off.
 */
#include "obstacles/ElectricCloud.h"

#include <cmath>

#include "combat/Health.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "flow/SceneLoader.h"
#include "obstacles/PooledEffects.h"
#include "services/SoundManager.h"

namespace Korvel {

float DamageFraction(const Health& health) {
  // A maximum of zero or less counts as fully damaged, which also keeps the division below
  // defined.
  if (health.MaxHealth() <= 0) return 1;
  return std::fabs(health._Health() - health.MaxHealth()) / health.MaxHealth();
}

void ElectricCloud::Awake() {
  if (!vfxCloud) return;
  initColor = vfxCloud->main.startColor.color();
  initEmissionRate = vfxCloud->emission.rateOverTime.constant();
}

void ElectricCloud::Start() {
  if (!health) return;
  // Subscribing here rather than in OnEnable keeps each reuse from adding another pair of
  // handlers.
  health->TakeDamageEvent.Subscribe(this, [this] { DamageHandler(); });
  health->KilledEvent.Subscribe(this, [this] { WaveHandler(); });
}

void ElectricCloud::OnEnable() {
  if (cloudCollider) cloudCollider->SetEnabled(true);
  if (vfxCloud) {
    vfxCloud->main.startColor = engine::ColorRange(initColor);
    vfxCloud->emission.rateOverTime = initEmissionRate;
  }
}

void ElectricCloud::DamageHandler() {
  if (!vfxCloud || !health) return;
  // Each hit blends on from the colour the last one left, so the colour runs ahead of the damage.
  const float f = engine::math::Clamp01(DamageFraction(*health));
  vfxCloud->main.startColor =
      engine::ColorRange(engine::math::Lerp(vfxCloud->main.startColor.color(), damagedColor, f));
  // Worked from the initial rate, not the current one, so hits do not compound: from 20, a
  // fraction of 0.5 gives 20 + 0.5 * 80 = 60.
  vfxCloud->emission.rateOverTime = initEmissionRate + f * (kMaxEmissionRate - initEmissionRate);
}

void ElectricCloud::WaveHandler() {
  if (SceneLoader::IsLoadingScene()) return;
  PooledEffects::Take(EffectName::Wave, transform().position(), engine::math::kIdentity);
  SoundManager::PlayMultiSoundAt("electric_cloud", transform().position());
}

void ElectricCloud::Impact(const engine::Vec3& impactPoint) {
  PooledEffects::Take(EffectName::ElectricDamage, impactPoint, engine::math::kIdentity);
  if (rb) {
    rb->velocity = engine::Vec3(0);
    rb->angularVelocity = engine::Vec3(0);
  }
  // The object stays active for kImpactSeconds more, so its collider goes off now; OnEnable turns
  // it back on.
  if (cloudCollider) cloudCollider->SetEnabled(false);
  if (vfxMain) vfxMain->Stop();
  StartProcess(ImpactProcess());
}

engine::Process ElectricCloud::ImpactProcess() {
  co_await engine::Wait(kImpactSeconds);
  gameObject().SetActive(false);
}

}  // namespace Korvel
