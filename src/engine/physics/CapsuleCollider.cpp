/*
 * Rebuilds the world-space capsule from the transform on each call, as two cap centres and a
 * radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/ShapePose.h"

namespace engine {

WorldShape CapsuleCollider::worldShape() const {
  ShapePose pose(transform());
  const int axis = std::clamp(direction, 0, 2);
  const Vec3 s = glm::abs(pose.scale);
  const float r = radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  // Height 2, radius 0.5 and scale 1 give 0.5; a negative result would swap the two ends.
  const float half = std::max(0.0f, height * 0.5f * s[axis] - r);
  Vec3 localAxis{0};
  localAxis[axis] = 1;
  const Vec3 c = pose.Point(center);
  const Vec3 along = pose.rotation * localAxis * half;
  return WorldShape::Capsule(c - along, c + along, r);
}

}  // namespace engine
