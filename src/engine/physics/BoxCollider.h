#pragma once
// A box volume: centre and size in the object's local space, turned with the object and scaled
// per axis by its lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vec3 center{0};
  Vec3 size{1};

  WorldShape worldShape() const override;
};

}  // namespace engine
