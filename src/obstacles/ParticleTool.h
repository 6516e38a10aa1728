#pragma once
// Scales a single effect from the local scale recorded at creation, so a pooled effect never
// accumulates scaling.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Korvel {

class ParticleTool : public engine::Component {
 public:
  ParticleTool() { wantsFrameCalls_ = false; }

  engine::Vec3 initScale{1};

  void SetScale(float scale) { transform().SetLocalScale(initScale * scale); }

  void Awake() override { initScale = transform().localScale(); }
};

}  // namespace Korvel
