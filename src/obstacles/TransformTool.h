#pragma once
// Uniform scaling of an effect (and optionally its direct children).
#include "engine/core/Transform.h"

namespace Korvel {

class TransformTool {
 public:
  static void SetTransformScale(engine::Transform& transform, float scale, bool useChild) {
    transform.SetLocalScale(engine::Vec3(scale));
    if (useChild)
      for (engine::Transform* child : transform.children()) child->SetLocalScale(engine::Vec3(scale));
  }
};

}  // namespace Korvel
