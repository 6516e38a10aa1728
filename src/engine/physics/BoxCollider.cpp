/*
 * Builds the box's world shape, redoing the rotation and scale work only when its inputs change.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ShapePose.h"

namespace engine {

WorldShape BoxCollider::worldShape() const {
  ShapePose pose(transform());
  Turned& t = turned_;
  if (!SameBits(t.rotation, pose.rotation) || !SameBits(t.scale, pose.scale) || !SameBits(t.center, center) ||
      !SameBits(t.size, size)) {
    // The shape is kept centred at the origin; abs keeps half extents positive under mirroring
    // scales.
    t = {pose.rotation,
         pose.scale,
         center,
         size,
         pose.Offset(center),
         WorldShape::Box(Vec3(0), pose.rotation, size * 0.5f * glm::abs(pose.scale))};
  }
  // A copy, so the kept shape stays free of position.
  WorldShape shape = t.shape;
  shape.center = pose.position + t.offset;  // pose.Point(center), as written there
  return shape;
}

}  // namespace engine
