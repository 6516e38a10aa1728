#pragma once
// The menu set's life: it starts the drifting scenery (each piece drifts from the start depth
// and is put back there every so often) and makes the turret engine's glow pulse.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/process/Process.h"
#include "engine/render/MeshRenderer.h"
#include "obstacles/MovingObject.h"

namespace Korvel::Menu {

class EnvironmentController : public engine::Component {
 public:
  EnvironmentController() { wantsFrameCalls_ = false; }

  // Authored.
  std::vector<engine::Ref<MovingObject>> movingObjects;
  engine::Ref<engine::Transform> movingObjectsStartPos;  // its depth is where the drift starts
  engine::Vec3 movingObjectsDirection{0, 0, 1};
  engine::Ref<engine::MeshRenderer> turretEngineMesh;  // its "_EmissionColor" is the full glow

  void Start() override;

  // The glow pulse's timing: dark, held, then the ease down and the ease up.
  static constexpr float kTransitionTime = 1;
  static constexpr float kLowestIntensity = 0;
  static constexpr float kHoldTime = 0.5f;

 private:
  engine::Process GlowPulse(float transitionTime, float lowestIntensity, float holdTime, bool startDark);
};

}  // namespace Korvel::Menu
