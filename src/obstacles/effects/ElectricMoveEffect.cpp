/*
 * Passes electricity on by contact: an object tagged Entity that has an Asteroid component is
 * electrified, and other contacts are ignored.
 */
#include "obstacles/effects/ElectricMoveEffect.h"

#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "obstacles/Asteroid.h"

namespace Korvel {

void ElectricMoveEffect::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  if (!obj.CompareTag(TagReferences::Entity())) return;
  if (auto* asteroid = obj.GetComponent<Asteroid>()) asteroid->Electrify();
}

}  // namespace Korvel
