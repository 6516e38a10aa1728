#pragma once
// A debris piece is solid for its first second (the pieces of a set push apart instead of
// fighting each other), then a trigger volume like every obstacle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace engine {
class Collider;
}

namespace Korvel {

class DebrisBehaviour : public engine::Component {
 public:
  DebrisBehaviour() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::Collider> debrisCollider;

  void OnEnable() override;

  static constexpr float kSolidSeconds = 1.0f;

 private:
  // A process rather than a delayed call: switching the piece off stops it, so a piece reused
  // within the second is not turned into a trigger early by its previous life.
  engine::Process SolidProcess();
};

}  // namespace Korvel
