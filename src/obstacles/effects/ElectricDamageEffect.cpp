/*
 * Counts overlapping shocks, so that the object goes off only after the last. Each valid contact
 * starts its own process, and a fallback covers a use without any.
 */
#include "obstacles/effects/ElectricDamageEffect.h"

#include "combat/Health.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "obstacles/effects/DamageOverTime.h"

namespace Korvel {

void ElectricDamageEffect::OnEnable() {
  runningShocks_ = 0;
  shocked_ = false;
  Invoke(&ElectricDamageEffect::SwitchOffUnused, damageDuration + kFadeSeconds);
}

void ElectricDamageEffect::SwitchOffUnused() {
  if (!shocked_) gameObject().SetActive(false);
}

void ElectricDamageEffect::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(TagReferences::Player())) return;
  Health* health = other.gameObject().GetComponentInParent<Health>();
  if (!health) return;
  ++runningShocks_;
  shocked_ = true;
  // A shock that comes while the last one's sparks die out lights them again.
  if (vfxElectric && !vfxElectric->isPlaying()) vfxElectric->Play();
  StartProcess(ShockProcess(health));
}

engine::Process ElectricDamageEffect::ShockProcess(engine::Ref<Health> target) {
  co_await DamageOverTime::Run(target, damageDuration, damageOverTime);
  // With 5 s shocks begun at 0 and 2 s, the first ends at 5 s and leaves one running; the second
  // ends at 7 s, and the object goes off at 9 s.
  if (--runningShocks_ > 0) co_return;
  if (vfxElectric) vfxElectric->Stop();
  co_await engine::Wait(kFadeSeconds);
  // A new shock may have begun during the wait.
  if (runningShocks_ == 0) gameObject().SetActive(false);
}

}  // namespace Korvel
