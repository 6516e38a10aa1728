/*
 * Places a sphere volume in the world, redoing the turned and scaled centre offset only when the
 * bits of an input change, while the position is added afresh on each call.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ShapePose.h"

namespace engine {

WorldShape SphereCollider::worldShape() const {
  ShapePose pose(transform());
  Turned& t = turned_;
  if (!SameBits(t.rotation, pose.rotation) || !SameBits(t.scale, pose.scale) || !SameBits(t.center, center) ||
      !SameBits(t.radius, radius))
    t = {pose.rotation, pose.scale, center, radius, pose.Offset(center), radius * pose.MaxScale()};
  return WorldShape::Sphere(pose.position + t.offset, t.scaledRadius);  // pose.Point(center), as written there
}

}  // namespace engine
