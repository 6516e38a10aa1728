#pragma once
// The ship's hit points. When the hull reaches zero the ship is damaged and lives on a small
// reserve; it is killed once the reserve is gone too (its object stays on). It repairs itself
// 3 s after the last hit window closed, and can be repaired on demand.
#include "combat/Health.h"
#include "engine/core/Event.h"
#include "engine/process/Process.h"

namespace Korvel {

class ShipHealth : public Health {
 public:
  ShipHealth() { wantsFrameCalls_ = false; }

  // Authored.
  float damagedMaxHealth = 3;
  float repairSpeed = 2;  // hit points per second of the automatic repair

  engine::Event<> DamagedEvent;
  engine::Event<> NotDamagedEvent;
  engine::Event<float, float> HealthUpdateEvent;  // health, maxHealth
  engine::Event<float, float> RepairingEvent;     // health, maxHealth
  engine::Event<float> OnTakeDamageValue;         // the damage of one hit

  float DamagedHealth() const { return damagedHealth_; }
  bool IsDamaged() const { return isDamaged_; }
  bool HitWindowOpen() const { return takeDamage_; }
  bool RepairCountdownRunning() const { return startRepair_; }

  void TakeDamage(float damage) override;
  // Repairs `amount` over `duration` seconds, beside any other repair; hits do not stop it.
  void ManualRepair(float amount, float duration);

  void OnEnable() override;

  static constexpr float kHitWindow = 0.5f;
  static constexpr float kRepairDelay = 3.0f;

 private:
  engine::Process HitWindowProcess();
  engine::Process RepairCountdownProcess(float delay);
  engine::Process AutoRepairProcess();
  engine::Process ManualRepairProcess(float amount, float duration);

  float damagedHealth_ = 0;
  bool isDamaged_ = false;
  bool takeDamage_ = false;
  bool startRepair_ = false;
};

}  // namespace Korvel
