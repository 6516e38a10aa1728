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

 private:
  // The centre's offset from the object and the scaled radius, kept while the rotation, the
  // scale and the volume's values are bit for bit the same.
  struct Turned {
    Quat rotation{0, 0, 0, 0};
    Vec3 scale{0}, center{0};
    float radius = 0;
    Vec3 offset{0};
    float scaledRadius = 0;
  };
  mutable Turned turned_;
  // The world volume as last worked out, kept while the transform's version (which counts the
  // changes to it and its parents) and the volume's values are the same: a volume at rest
  // costs a comparison, not a walk up its parents.
  struct Placed {
    bool known = false;
    uint32_t version = 0;
    Vec3 center{0};
    float radius = 0;
    Vec3 worldCenter{0};
  };
  mutable Placed placed_;
};

}  // namespace engine
