/*
 * Turns a bullet to a heading and resets its body's velocity from that on each physics step.
 */
#include "combat/BulletMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace Korvel {

void BulletMover::SetDir(const engine::Vec3& direction) {
  if (direction.x == 0 && direction.z == 0) return;
  // x comes first, so the angle is measured from +z: (1, 0, 0) gives 90 degrees.
  const float heading = std::atan2(direction.x, direction.z) * engine::math::kRad2Deg;
  transform().SetRotation(engine::math::Euler(0.0f, heading, 0.0f));
}

void BulletMover::FixedUpdate() {
  if (rb) rb->velocity = transform().forward() * speed;
}

}  // namespace Korvel
