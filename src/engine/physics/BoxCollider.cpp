#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ShapePose.h"

namespace engine {

WorldShape BoxCollider::worldShape() const {
  const Transform& transform = this->transform();
  Placed& placed = placed_;
  if (placed.known && placed.version == transform.version() && SameBits(placed.center, center) &&
      SameBits(placed.size, size))
    return placed.shape;
  ShapePose pose(transform);
  Turned& t = turned_;
  if (!SameBits(t.rotation, pose.rotation) || !SameBits(t.scale, pose.scale) || !SameBits(t.center, center) ||
      !SameBits(t.size, size)) {
    t = {pose.rotation,
         pose.scale,
         center,
         size,
         pose.Offset(center),
         WorldShape::Box(Vec3(0), pose.rotation, size * 0.5f * glm::abs(pose.scale))};
  }
  placed = {true, transform.version(), center, size, t.shape};
  placed.shape.center = pose.position + t.offset;  // pose.Point(center), as written there
  return placed.shape;
}

}  // namespace engine
