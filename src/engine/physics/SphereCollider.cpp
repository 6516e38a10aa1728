/*
 * Places a sphere in the world through two caches: an unchanged transform version and volume give
 * back the last result, while an object that only moved keeps its offset and scaled radius and
 * adds its new position.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ShapePose.h"

namespace engine {

WorldShape SphereCollider::worldShape() const {
  const Transform& transform = this->transform();
  Placed& placed = placed_;
  if (placed.known && placed.version == transform.version() && SameBits(placed.center, center) &&
      SameBits(placed.radius, radius))
    return WorldShape::Sphere(placed.worldCenter, turned_.scaledRadius);
  ShapePose pose(transform);
  Turned& t = turned_;
  // Unturned, with scale (2, 1, 1), centre (1, 0, 0) and radius 0.5, the offset is (2, 0, 0) and
  // the scaled radius 1.
  if (!SameBits(t.rotation, pose.rotation) || !SameBits(t.scale, pose.scale) || !SameBits(t.center, center) ||
      !SameBits(t.radius, radius))
    t = {pose.rotation, pose.scale, center, radius, pose.Offset(center), radius * pose.MaxScale()};
  placed = {true, transform.version(), center, radius, pose.position + t.offset};  // pose.Point(center), as written there
  return WorldShape::Sphere(placed.worldCenter, t.scaledRadius);
}

}  // namespace engine
