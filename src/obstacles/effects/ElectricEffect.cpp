/*
 * Pulses a trigger volume from an endless process started on enable, while the trigger handler
 * hurts the ship or electrifies asteroids.
 */
#include "obstacles/effects/ElectricEffect.h"

#include <algorithm>

#include "combat/Health.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "obstacles/Asteroid.h"

namespace Korvel {

engine::Process ElectricEffect::PulseProcess() {
  while (true) {
    // With rate 1 the volume is on for 0.2 s, then off for 0.8 s. With rate 0.1 the second wait is
    // zero, not negative.
    if (myCollider) myCollider->SetEnabled(true);
    co_await engine::Wait(kPulseSeconds);
    if (myCollider) myCollider->SetEnabled(false);
    // A rate shorter than the pulse itself still leaves the volume off for a frame.
    co_await engine::Wait(std::max(rate - kPulseSeconds, 0.0f));
  }
}

void ElectricEffect::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  if (obj.CompareTag(TagReferences::Player())) {
    if (Health* health = obj.GetComponentInParent<Health>()) health->TakeDamage(damage);
    return;
  }
  if (obj.CompareTag(TagReferences::Entity()))
    if (auto* asteroid = obj.GetComponent<Asteroid>()) asteroid->Electrify();
}

}  // namespace Korvel
