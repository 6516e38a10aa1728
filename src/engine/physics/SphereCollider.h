#pragma once
// A sphere volume: centre in the object's local space, radius scaled by the largest axis of
// the object's lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  Vec3 center{0};
  float radius = 0.5f;

  WorldShape worldShape() const override;
};

}  // namespace engine
