/*
 * Aims the pivot in two steps: it first takes the world heading to the target, then that heading
 * is read back as a local angle and clamped, so the limits turn with the pivot's parent.
 */
#include "mission/TurretRotation.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Korvel {

void TurretRotation::TurnToTarget(const engine::Vec3& target, const engine::Vec3& origin, bool useTargetOrigin) {
  engine::Transform* p = pivot.Get();
  if (!p) return;
  const engine::Vec3 from = useTargetOrigin ? transform().position() : origin;
  const engine::Vec3 direction = target - from;
  if (direction.x == 0 && direction.z == 0) return;  // no heading to take
  const float heading = std::atan2(direction.x, direction.z) * engine::math::kRad2Deg;
  p->SetRotation(engine::math::Euler(0.0f, heading, 0.0f));
  // Right turns now read 0 to 180 and left turns 180 to 360. With both limits at 90, a local 120
  // becomes 90 and 200 becomes 270.
  float y = engine::math::Repeat(p->localEulerAngles().y, 360.0f);
  if (y > 0 && y < 180) {
    if (y > minAngle) y = minAngle;
  } else if (y > 180 && y < 360) {
    if (y < 360 - maxAngle) y = 360 - maxAngle;
  }
  p->SetLocalRotation(engine::math::Euler(0.0f, y, 0.0f));
}

}  // namespace Korvel
