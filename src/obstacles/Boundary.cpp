#include "obstacles/Boundary.h"

#include "combat/Health.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Korvel {

void Boundary::OnTriggerExit(engine::Collider& other) {
  // The physics reports the exit of a volume that was switched off too; an obstacle already
  // back in its pool has left play once and must not be removed (and scored) again.
  if (!other.gameObject().activeInHierarchy()) return;
  // Nor has one whose volume alone was switched off (an obstacle caught in the ship's hangar,
  // which returns it to its pool itself).
  if (!other.enabled()) return;
  if (!other.gameObject().CompareTag(TagReferences::Entity())) return;
  if (Health* health = other.gameObject().GetComponent<Health>()) health->ForceDisable();
}

}  // namespace Korvel
