#pragma once
// The trigger volume around the play area: an obstacle that leaves it is force-disabled.
#include "engine/core/Component.h"

namespace Korvel {

class Boundary : public engine::Component {
 public:
  Boundary() { wantsFrameCalls_ = false; }
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Korvel
