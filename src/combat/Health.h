#pragma once
// Hit points of anything that can be damaged: every obstacle and, through ShipHealth, the ship.
// Health is not clamped below zero. Dying switches the object off (it returns to its pool).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Korvel {

class Health : public engine::Component {
 public:
  Health() { wantsFrameCalls_ = false; }

  // Authored.
  float maxHealth = 1;

  engine::Event<> TakeDamageEvent;
  engine::Event<> KilledEvent;
  engine::Event<> OnDeath;
  engine::Event<> ForceDisableEvent;

  float _Health() const { return health_; }
  float MaxHealth() const { return maxHealth; }
  bool IsKilled() const { return isKilled_; }

  virtual void TakeDamage(float damage);
  void Kill() { TakeDamage(maxHealth); }
  // Removes the object without a kill: off, then OnDeath.
  void Death();
  // Removes the object because it left play: off, then ForceDisableEvent.
  void ForceDisable();

  void OnEnable() override;

 protected:
  void OnTakeDamage() { TakeDamageEvent.Invoke(); }
  void OnKilled() { KilledEvent.Invoke(); }

  float health_ = 0;
  bool isKilled_ = false;
};

}  // namespace Korvel
