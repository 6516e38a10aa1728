/*
 * Deals a single blow to each volume that enters the blast. Enabling clears the hit list and opens
 * the collider for a set time; the trigger handler records each victim before damaging it.
 */
#include "obstacles/effects/ExplosionEffect.h"

#include "combat/Health.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "obstacles/Asteroid.h"
#include "obstacles/ComplexObstacle.h"

namespace Korvel {

void ExplosionEffect::OnEnable() {
  hitObjects.clear();
  if (myCollider) myCollider->SetEnabled(true);
  Invoke(&ExplosionEffect::SwitchVolumeOff, duration);
}

void ExplosionEffect::OnDisable() {
  CancelInvoke();
  // SetOrigin must therefore be called again for each use.
  origin.Reset();
}

void ExplosionEffect::SwitchVolumeOff() {
  if (myCollider) myCollider->SetEnabled(false);
}

bool ExplosionEffect::AlreadyHit(const engine::Transform& t) const {
  for (const auto& hit : hitObjects)
    if (hit.Get() == &t) return true;
  return false;
}

void ExplosionEffect::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  if (obj.CompareTag(TagReferences::Boundary()) || obj.CompareTag(TagReferences::Effect())) return;
  engine::Transform& hit = obj.transform();
  if (AlreadyHit(hit)) return;
  if (obj.CompareTag(TagReferences::Entity())) {
    if (auto* breaking = obj.GetComponent<ComplexObstacle>()) breaking->Impact(transform().position());
    // Marked before the damage, so the mark is already there if the damage destroys the asteroid.
    if (auto* asteroid = obj.GetComponent<Asteroid>()) asteroid->SetIsHitByExplosion(true);
    hitObjects.emplace_back(&hit);
    if (auto* health = obj.GetComponent<Health>()) health->TakeDamage(damage);
    return;
  }
  if (obj.CompareTag(TagReferences::Player())) {
    // The comparison is with the collider's own transform, not its parent's, so the origin must be
    // the object that carries the ship's collider.
    if (origin.Get() == &hit) return;
    hitObjects.emplace_back(&hit);
    if (auto* health = obj.GetComponentInParent<Health>()) health->TakeDamage(damage);
  }
}

}  // namespace Korvel
