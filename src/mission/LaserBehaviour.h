#pragma once
// Sizes a laser bullet by the cannon's power: its visible part and its collision box grow with
// it, and go back to their authored sizes when the bullet ends.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class BoxCollider;
}

namespace Korvel {

class LaserBehaviour : public engine::Component {
 public:
  LaserBehaviour() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::Transform> laserMeshTransform;
  engine::Ref<engine::BoxCollider> box;

  void SetPower(float percentage);

  void Awake() override;
  void OnDisable() override { SetPower(1); }

 private:
  engine::Vec3 initScale_{1};
  engine::Vec3 initBoxSize_{1};
};

}  // namespace Korvel
