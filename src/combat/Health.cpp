#include "combat/Health.h"

#include "engine/core/GameObject.h"

namespace Korvel {

void Health::OnEnable() {
  isKilled_ = false;
  health_ = maxHealth;
}

void Health::TakeDamage(float damage) {
  if (isKilled_) return;
  health_ -= damage;
  OnTakeDamage();
  // Read after the event: a subscriber may have changed it.
  if (health_ <= 0) {
    isKilled_ = true;
    OnKilled();
    Death();
  }
}

void Health::Death() {
  gameObject().SetActive(false);
  OnDeath.Invoke();
}

void Health::ForceDisable() {
  gameObject().SetActive(false);
  ForceDisableEvent.Invoke();
}

}  // namespace Korvel
