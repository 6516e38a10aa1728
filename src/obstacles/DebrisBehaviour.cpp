/*
 * Each enable makes the collider solid and starts a process that turns it into a trigger
 * kSolidSeconds later.
 */
#include "obstacles/DebrisBehaviour.h"

#include "engine/physics/Collider.h"

namespace Korvel {

void DebrisBehaviour::OnEnable() {
  if (!debrisCollider) return;
  debrisCollider->isTrigger = false;
  StartProcess(SolidProcess());
}

engine::Process DebrisBehaviour::SolidProcess() {
  co_await engine::Wait(kSolidSeconds);
  if (debrisCollider) debrisCollider->isTrigger = true;
}

}  // namespace Korvel
