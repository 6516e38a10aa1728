#include "scenes/MissionEndEffects.h"

#include <cmath>

#include "combat/ScreenShake.h"
#include "engine/core/GameObject.h"
#include "obstacles/ComplexParticleTool.h"
#include "obstacles/PooledEffects.h"
#include "obstacles/TransformTool.h"
#include "scenes/PlayArea.h"

namespace Korvel {

void MissionEndEffects::Wreck() { StartProcess(WreckProcess()); }

void MissionEndEffects::Fireworks() { StartProcess(FireworksProcess()); }

engine::Process MissionEndEffects::WreckProcess() {
  ScreenShake::Kick(1);
  for (int i = 0; i < wreckBursts; ++i) {
    // Round the hull, the first one on its middle and the biggest.
    const float angle = 2.4f * float(i);
    const float reach = i == 0 ? 0.0f : 1.1f;
    const engine::Vec3 at = transform().position() + engine::Vec3(std::sin(angle) * reach, 1, std::cos(angle) * reach);
    if (engine::GameObject* fire = PooledEffects::Take(VFXName::ProbeExplosion, at, engine::math::kIdentity))
      TransformTool::SetTransformScale(fire->transform(), i == 0 ? wreckScale : 0.6f * wreckScale, false);
    if (i > 0) ScreenShake::Kick(0.35f);
    co_await engine::Wait(wreckInterval);
  }
}

engine::Process MissionEndEffects::FireworksProcess() {
  // Once the window has opened, so the bursts frame it rather than go off behind its opening.
  co_await engine::Wait(fireworkDelay);
  for (int i = 0; i < fireworks; ++i) {
    // Round the victory window, which covers the middle of a phone's screen: over its top and
    // under its foot in turn, left and right in turn, in a fixed pattern (no draw from the game's
    // random numbers).
    const float side = (i % 2 == 0 ? -1.0f : 1.0f) * (1.5f + 2.2f * float((i * 3) % 4) / 3.0f);
    const float depth = (i / 2) % 2 == 0 ? 22.0f + 0.7f * float(i % 3) : PlayArea::kShipPosition.z - 1.0f;
    const engine::Vec3 at{side, 2, depth};
    if (engine::GameObject* burst = PooledEffects::Take(VFXName::CrystalExplosion, at, engine::math::kIdentity))
      if (auto* tool = burst->GetComponent<ComplexParticleTool>()) tool->SetScale(fireworkScale);
    co_await engine::Wait(fireworkInterval);
  }
}

}  // namespace Korvel
