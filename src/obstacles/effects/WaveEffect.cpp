/*
 * Grows a trigger sphere from the moment the effect is enabled and pushes each obstacle it touches
 * away from the centre. Enabling starts two timers, the first ending the collisions and the second
 * deactivating the object. In between, the frame update only moves the radius, and the trigger
 * callback does the pushing.
 */
#include "obstacles/effects/WaveEffect.h"

#include <algorithm>

#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "obstacles/Asteroid.h"
#include "obstacles/Crystal.h"
#include "obstacles/Probe.h"

namespace Korvel {

// The max keeps the divisor at 1 or more, so distance 0 is harmless: with force 10, 12 units gives
// 10 and 30 units gives 5.
float WaveEffect::PushAt(float distance) const { return force / std::max(distance / kFullForceDistance, 1.0f); }

void WaveEffect::OnEnable() {
  // Without this, a reused wave would skip the obstacles its previous run had hit.
  hitObjects.clear();
  if (sphere) {
    sphere->radius = startSize;
    sphere->SetEnabled(true);
  }
  Invoke(&WaveEffect::SwitchSphereOff, duration);
  Invoke(&WaveEffect::Disable, duration + kLingerSeconds);
}

void WaveEffect::SwitchSphereOff() {
  if (sphere) sphere->SetEnabled(false);
}

void WaveEffect::Disable() { gameObject().SetActive(false); }

void WaveEffect::Update() {
  if (sphere)
    sphere->radius = engine::math::MoveTowards(sphere->radius, targetSize, speed * engine::GameTime().deltaTime);
}

void WaveEffect::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  if (!obj.CompareTag(TagReferences::Entity())) return;
  engine::Transform& hit = obj.transform();
  for (const auto& done : hitObjects)
    if (done.Get() == &hit) return;
  auto* asteroid = obj.GetComponent<Asteroid>();
  if (!asteroid && !obj.GetComponent<Crystal>() && !obj.GetComponent<Probe>()) return;
  if (asteroid) asteroid->SetIsHitByWaveEffect(true);
  if (engine::Rigidbody* body = other.attachedRigidbody()) {
    const engine::Vec3 center = transform().position();
    const engine::Vec3 away = engine::math::Normalized(body->position() - center);
    body->velocity += away * PushAt(engine::math::Distance(other.transform().position(), center));
  }
  hitObjects.emplace_back(&hit);
}

}  // namespace Korvel
