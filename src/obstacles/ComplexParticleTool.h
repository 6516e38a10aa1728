#pragma once
// Scales an effect and its direct children from the scales recorded at creation (so a pooled
// effect never accumulates scaling) and switches looping on or off for their emitters.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Korvel {

class ComplexParticleTool : public engine::Component {
 public:
  ComplexParticleTool() { wantsFrameCalls_ = false; }

  // [0]: the object's own local scale; [k + 1]: child k's.
  std::vector<engine::Vec3> initScales;

  void SetScale(float scale);
  // Children whose index is listed keep their current scale.
  void SetScale(float scale, const std::vector<int>& childsNotScaled);
  void SetLoop(bool active);

  void Awake() override;
};

}  // namespace Korvel
