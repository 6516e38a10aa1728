#pragma once
// The trigger volume around the play area for bullets: a bullet that leaves it ends at once,
// silently.
#include "engine/core/Component.h"

namespace Korvel {

class ProjectileBoundary : public engine::Component {
 public:
  ProjectileBoundary() { wantsFrameCalls_ = false; }
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Korvel
