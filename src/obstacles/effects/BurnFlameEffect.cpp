/*
 * Burns the ship once per use. Enabling schedules a fallback switch-off, and the first valid
 * contact starts a process that deals the damage, stops the flames and switches the object off.
 */
#include "obstacles/effects/BurnFlameEffect.h"

#include "combat/Health.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "obstacles/effects/DamageOverTime.h"

namespace Korvel {

void BurnFlameEffect::OnEnable() {
  damaging = false;
  Invoke(&BurnFlameEffect::SwitchOffUnused, duration + kFadeSeconds);
}

void BurnFlameEffect::SwitchOffUnused() {
  if (!damaging) gameObject().SetActive(false);
}

void BurnFlameEffect::OnTriggerEnter(engine::Collider& other) {
  if (damaging || !other.gameObject().CompareTag(TagReferences::Player())) return;
  Health* health = other.gameObject().GetComponentInParent<Health>();
  if (!health) return;
  // Set before the process starts: it turns later contacts away and makes the pending
  // SwitchOffUnused do nothing.
  damaging = true;
  StartProcess(BurnProcess(health));
}

engine::Process BurnFlameEffect::BurnProcess(engine::Ref<Health> target) {
  co_await DamageOverTime::Run(target, duration, damageOverTime);
  if (vfxFlamme) vfxFlamme->Stop();
  co_await engine::Wait(kFadeSeconds);
  gameObject().SetActive(false);
}

}  // namespace Korvel
