#pragma once
// Turns a turret's pivot about the vertical axis towards a target, within `minAngle` to the
// right and `maxAngle` to the left of its rest direction.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Korvel {

class TurretRotation : public engine::Component {
 public:
  TurretRotation() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::Transform> pivot;
  float minAngle = 90;
  float maxAngle = 90;

  engine::Transform* Pivot() const { return pivot.Get(); }
  void TurnToTarget(const engine::Vec3& target, const engine::Vec3& origin, bool useTargetOrigin);
};

}  // namespace Korvel
