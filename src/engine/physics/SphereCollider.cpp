#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ShapePose.h"

namespace engine {

WorldShape SphereCollider::worldShape() const {
  ShapePose pose(transform());
  return WorldShape::Sphere(pose.Point(center), radius * pose.MaxScale());
}

}  // namespace engine
