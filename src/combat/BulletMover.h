#pragma once
// Moves a bullet along its forward direction at `speed`, every physics step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Rigidbody;
}

namespace Korvel {

class BulletMover : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::Rigidbody> rb;
  float speed = 0;

  void Init(float newSpeed) { speed = newSpeed; }
  // Faces `direction`, keeping only its heading.
  void SetDir(const engine::Vec3& direction);

  void FixedUpdate() override;
};

}  // namespace Korvel
