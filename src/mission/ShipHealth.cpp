/*
 * Runs the hull and its reserve through one hit routine and timed processes that share a few
 * flags. TakeDamage opens the hit window and starts the repair countdown; an open window holds
 * that countdown at zero and breaks off the automatic repair. When the countdown runs out, it
 * hands over to that repair.
 */
#include "mission/ShipHealth.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace Korvel {

using engine::NextFrame;
using engine::Process;

void ShipHealth::OnEnable() {
  isKilled_ = false;
  isDamaged_ = false;
  takeDamage_ = false;
  startRepair_ = false;
  health_ = maxHealth;
  damagedHealth_ = damagedMaxHealth;
}

void ShipHealth::TakeDamage(float damage) {
  if (isKilled_) return;
  // Hits inside an open window still cost health, but they neither reopen nor lengthen it.
  if (!takeDamage_) {
    takeDamage_ = true;
    StartProcess(HitWindowProcess());
  }
  OnTakeDamageValue.Invoke(damage);
  health_ -= damage;
  // With 2 hull points and a reserve of 3, a hit of 3 empties both and kills at once.
  if (health_ <= 0) {
    health_ = 0;
    // The whole hit goes to the reserve, also the hit that first empties the hull.
    damagedHealth_ -= damage;
  }
  HealthUpdateEvent.Invoke(health_, maxHealth);
  if (health_ <= 0 && damagedHealth_ <= 0 && !isKilled_) {
    isKilled_ = true;
    OnKilled();
  }
  if (health_ <= 0 && !isDamaged_) {
    isDamaged_ = true;
    DamagedEvent.Invoke();
  }
  if (health_ > 0 && isDamaged_) isDamaged_ = false;
  if (!startRepair_) {
    startRepair_ = true;
    StartProcess(RepairCountdownProcess(kRepairDelay));
  }
}

Process ShipHealth::HitWindowProcess() {
  OnTakeDamage();
  co_await engine::Wait(kHitWindow);
  takeDamage_ = false;
}

Process ShipHealth::RepairCountdownProcess(float delay) {
  float timer = 0;
  while (timer < delay) {
    // A single hit at 0 s closes its window at 0.5 s, so the repair starts at about 3.5 s.
    if (takeDamage_) timer = 0;
    if (isKilled_) co_return;  // startRepair_ stays set: no repair for a lost ship
    timer += engine::GameTime().deltaTime;
    co_await NextFrame();
  }
  startRepair_ = false;
  StartProcess(AutoRepairProcess());
}

Process ShipHealth::AutoRepairProcess() {
  damagedHealth_ = damagedMaxHealth;
  NotDamagedEvent.Invoke();
  while (health_ < maxHealth) {
    if (takeDamage_ || isKilled_) co_return;  // a new hit starts a new countdown
    health_ += repairSpeed * engine::GameTime().deltaTime;
    RepairingEvent.Invoke(health_, maxHealth);
    co_await NextFrame();
  }
  // The last step can overshoot, so the hull is set to exactly its maximum.
  health_ = maxHealth;
  RepairingEvent.Invoke(maxHealth, maxHealth);
}

void ShipHealth::ManualRepair(float amount, float duration) { StartProcess(ManualRepairProcess(amount, duration)); }

Process ShipHealth::ManualRepairProcess(float amount, float duration) {
  NotDamagedEvent.Invoke();
  const float target = std::min(health_ + amount, maxHealth);
  // A zero duration repairs at once rather than dividing by zero.
  if (duration <= 0) {
    if (health_ < target) {
      health_ = target;
      RepairingEvent.Invoke(health_, maxHealth);
    }
    co_return;
  }
  // The pace is fixed here: from 4 of 8 points, an amount of 5 over 2 s aims at 8 and adds 2 per
  // second. A hit meanwhile makes it take longer.
  const float speed = std::fabs(target - health_) / duration;
  while (health_ < target) {
    health_ = std::min(health_ + speed * engine::GameTime().deltaTime, target);
    RepairingEvent.Invoke(health_, maxHealth);
    co_await NextFrame();
  }
}

}  // namespace Korvel
