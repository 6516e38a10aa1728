#pragma once
// A capsule volume: a cylinder with round caps along one local axis (direction 0 = x, 1 = y,
// 2 = z). height is the full length, caps included; a height below twice the radius gives a
// sphere. The radius scales with the larger of the two other axes' lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  Vec3 center{0};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  WorldShape worldShape() const override;
};

}  // namespace engine
