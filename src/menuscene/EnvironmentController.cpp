#include "menuscene/EnvironmentController.h"

#include "engine/render/Material.h"
#include "engine/time/Time.h"

namespace Korvel::Menu {

namespace {
constexpr const char* kEmission = "_EmissionColor";
}

void EnvironmentController::Start() {
  const float startDepth = movingObjectsStartPos ? movingObjectsStartPos->position().z : 0;
  for (const auto& moving : movingObjects) {
    if (!moving) continue;
    const engine::Vec3 at = moving->transform().position();
    moving->Init({at.x, at.y, startDepth}, movingObjectsDirection);
  }
  if (turretEngineMesh) StartProcess(GlowPulse(kTransitionTime, kLowestIntensity, kHoldTime, true));
}

engine::Process EnvironmentController::GlowPulse(float transitionTime, float lowestIntensity, float holdTime,
                                                 bool startDark) {
  // The renderer's own copy: the pulse is this mesh's alone.
  engine::Material& material = turretEngineMesh->material();
  const engine::Vec4 full = material.GetColor(kEmission);
  engine::Vec4 color = startDark ? full * 0.0f : full;
  material.SetColor(kEmission, color);
  // Exponential eases: each frame closes a share of the gap (5 ÷ the transition time going
  // down, 1 ÷ it coming back up, so the glow dies fast and swells slowly).
  const float downRate = 5 / transitionTime, upRate = 1 / transitionTime;
  while (true) {
    co_await engine::Wait(holdTime);
    for (float timer = 0; timer < transitionTime;) {
      const float dt = engine::GameTime().deltaTime;
      color = engine::math::Lerp(color, full * lowestIntensity, downRate * dt);
      material.SetColor(kEmission, color);
      timer += dt;
      co_await engine::NextFrame();
    }
    for (float timer = 0; timer < transitionTime;) {
      const float dt = engine::GameTime().deltaTime;
      color = engine::math::Lerp(color, full, upRate * dt);
      material.SetColor(kEmission, color);
      timer += dt;
      co_await engine::NextFrame();
    }
  }
}

}  // namespace Korvel::Menu
