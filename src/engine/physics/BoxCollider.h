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

 private:
  // What the volume's rotation and scale give (its axes, half extents and the centre's offset
  // from the object), kept while they and the volume's values are bit for bit the same: a body
  // that only moves needs only its position added.
  struct Turned {
    Quat rotation{0, 0, 0, 0};
    Vec3 scale{0}, center{0}, size{0};
    Vec3 offset{0};
    WorldShape shape;
  };
  mutable Turned turned_;
};

}  // namespace engine
