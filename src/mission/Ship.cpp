/*
 * Passes commands on to the ship's parts and times the missile volley, with canFireMissile as the
 * lock that keeps volleys from overlapping.
 */
#include "mission/Ship.h"

#include "engine/anim/Animator.h"
#include "mission/TurretMissile.h"

namespace Korvel {

const char* Ship::AnimName(ShipAnim anim) {
  switch (anim) {
    case ShipAnim::Enter: return "Enter";
    case ShipAnim::Exit: return "Exit";
    case ShipAnim::MoveForward: return "MoveForward";
  }
  return "Enter";
}

void Ship::PlayAnim(ShipAnim anim) {
  if (shipAnim) shipAnim->SetTrigger(AnimName(anim));
}

void Ship::FireMissile() {
  if (!canFireMissile) return;
  canFireMissile = false;
  StartProcess(MissileVolleyProcess());
}

engine::Process Ship::MissileVolleyProcess() {
  for (size_t i = 0; i < turretMissiles.size(); ++i) {
    if (TurretMissile* turret = turretMissiles[i].Get()) turret->Fire();
    // Waits after the last turret too: with two turrets and 0.5 s they fire at 0 and 0.5 s, and
    // the next volley can start at 1 s.
    co_await engine::Wait(fireMissileDelay);
  }
  canFireMissile = true;
}

void Ship::ResetLoadingMissile() {
  for (auto& turret : turretMissiles)
    if (turret) turret->ResetLoading();
}

}  // namespace Korvel
