#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ShapePose.h"

namespace engine {

WorldShape BoxCollider::worldShape() const {
  ShapePose pose(transform());
  return WorldShape::Box(pose.Point(center), pose.rotation, size * 0.5f * glm::abs(pose.scale));
}

}  // namespace engine
