#include "scenes/MissionEndEffects.h"

#include <algorithm>
#include <cmath>

#include "combat/ScreenShake.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "obstacles/ComplexParticleTool.h"
#include "obstacles/PooledEffects.h"
#include "obstacles/TransformTool.h"
#include "scenes/PlayArea.h"
#include "services/AudioSettings.h"

namespace Korvel {

void MissionEndEffects::Wreck() {
  if (shipMoves) StartProcess(WreckDriftProcess());
  StartProcess(WreckProcess());
}

void MissionEndEffects::Fireworks() {
  if (victoryStage && view) StartProcess(VictoryFlightProcess());
  StartProcess(FireworksProcess());
}

bool MissionEndEffects::StagePoint(engine::Vec3& out) const {
  const engine::ui::RectTransform* stage = victoryStage.Get();
  const engine::Camera* camera = view.Get();
  if (!stage || !camera || !stage->gameObject().activeInHierarchy()) return false;
  engine::Vec2 corners[4];
  stage->GetWorldCorners(corners);
  if (corners[0] == corners[2]) return false;
  const engine::Vec2 middle = (corners[0] + corners[2]) * 0.5f;
  const engine::Camera::Ray ray = camera->ScreenPointToRay(engine::Vec3(middle, 0));
  // Onto the plane the ship flies in.
  if (std::abs(ray.direction.y) < 1e-4f) return false;
  const float along = (transform().position().y - ray.origin.y) / ray.direction.y;
  out = ray.GetPoint(along);
  return true;
}

namespace {
engine::FloatRange Scaled(const engine::FloatRange& range, float k) { return {range.min * k, range.max * k}; }
}  // namespace

void MissionEndEffects::BurnHarder() {
  // A dense, fast plume out of each nozzle instead of the cruise's thin trail; the nozzles' glow
  // a little fuller.
  for (const engine::Ref<engine::ParticleSystem>& ref : exhausts)
    if (engine::ParticleSystem* exhaust = ref.Get()) {
      exhaust->emission.rateOverTime = Scaled(exhaust->emission.rateOverTime, 2 * burn);
      exhaust->main.startSpeed = Scaled(exhaust->main.startSpeed, 0.7f * burn);
      exhaust->main.startSize = Scaled(exhaust->main.startSize, 1.3f);
    }
  for (const engine::Ref<engine::ParticleSystem>& ref : nozzleGlows)
    if (engine::ParticleSystem* glow = ref.Get()) {
      glow->emission.rateOverTime = Scaled(glow->emission.rateOverTime, burn);
      glow->main.startSize = Scaled(glow->main.startSize, 1.1f);
    }
}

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

engine::Process MissionEndEffects::WreckDriftProcess() {
  if (engine::Animator* moves = shipMoves.Get()) moves->SetEnabled(false);
  for (const engine::Ref<engine::GameObject>& ref : engines)
    if (engine::GameObject* nozzle = ref.Get()) nozzle->SetActive(false);
  const engine::Vec3 from = transform().position();
  const engine::Quat turnedFrom = transform().rotation();
  float t = 0;
  while (t < wreckDriftSeconds) {
    co_await engine::NextFrame();
    t += engine::GameTime().deltaTime;
    const float p = std::clamp(t / wreckDriftSeconds, 0.0f, 1.0f);
    const float eased = 1 - (1 - p) * (1 - p);
    transform().SetPosition(from - engine::Vec3(0, 0, wreckDrift * eased));
    transform().SetRotation(turnedFrom * engine::math::Euler(0, wreckTurn * eased, 9 * eased));
  }
  // Burning on where it stopped: a flare here and there on the hull, in a fixed pattern.
  for (int i = 0;; ++i) {
    const float angle = 2.1f * float(i);
    const engine::Vec3 at = transform().position() + engine::Vec3(std::sin(angle) * 0.9f, 1, std::cos(angle) * 0.7f);
    if (engine::GameObject* fire = PooledEffects::Take(VFXName::ProbeExplosion, at, engine::math::kIdentity))
      TransformTool::SetTransformScale(fire->transform(), smoulderScale * (i % 3 == 0 ? 1.3f : 1.0f), false);
    co_await engine::Wait(smoulderInterval);
  }
}

engine::Process MissionEndEffects::VictoryFlightProcess() {
  // The race from wherever the ship was to the stage: off at full thrust, braking into place.
  // The stage is read every frame, so a window that is still settling (or a resized screen)
  // takes the ship along.
  if (engine::Animator* moves = shipMoves.Get()) moves->SetEnabled(false);
  BurnHarder();
  const engine::Vec3 from = transform().position();
  float t = 0;
  while (t < raceSeconds) {
    co_await engine::NextFrame();
    t += engine::GameTime().deltaTime;
    engine::Vec3 to;
    if (!StagePoint(to)) continue;
    const float p = std::clamp(t / raceSeconds, 0.0f, 1.0f);
    const float eased = 1 - (1 - p) * (1 - p) * (1 - p);
    transform().SetPosition(engine::math::Lerp(from, to, eased));
  }
  // Racing on the spot: a slow sway across the stage, a little surge and the roll of a hull
  // holding its line at speed. With reduced motion the ship holds still on its stage.
  holding_ = true;
  float clock = 0;
  for (;;) {
    engine::Vec3 to;
    if (StagePoint(to)) holdPoint_ = to;
    if (AudioSettings::Current().reducedMotion) {
      transform().SetPosition(holdPoint_);
      transform().SetRotation(engine::math::Euler(0, 0, 0));
      co_await engine::NextFrame();
      continue;
    }
    const float sway = std::sin(clock * 1.4f);
    transform().SetPosition(holdPoint_ + engine::Vec3(0.35f * sway, 0, 0.2f * std::sin(clock * 2.3f)));
    transform().SetRotation(engine::math::Euler(0, 0, -7 * std::cos(clock * 1.4f)));
    co_await engine::NextFrame();
    clock += engine::GameTime().deltaTime;
  }
}

engine::Process MissionEndEffects::FireworksProcess() {
  // Once the window has opened, so the bursts frame it rather than go off behind its opening.
  co_await engine::Wait(fireworkDelay);
  for (int i = 0; i < fireworks; ++i) {
    // In a fixed pattern (no draw from the game's random numbers), left and right in turn: round
    // the ship on its stage over the window, or round the window itself (over its top and under
    // its foot in turn, as a phone's screen shows them) when there is no stage.
    const float spread = float((i * 3) % 4) / 3.0f;
    engine::Vec3 at;
    engine::Vec3 stage;
    if (StagePoint(stage)) {
      const float side = (i % 2 == 0 ? -1.0f : 1.0f) * (3.0f + 1.6f * spread);
      at = engine::Vec3(stage.x + side, 2, stage.z - 1.2f + 2.8f * float((i * 5) % 3) / 2.0f);
    } else {
      const float side = (i % 2 == 0 ? -1.0f : 1.0f) * (1.5f + 2.2f * spread);
      const float depth = (i / 2) % 2 == 0 ? 22.0f + 0.7f * float(i % 3) : PlayArea::kShipPosition.z - 1.0f;
      at = engine::Vec3(side, 2, depth);
    }
    if (engine::GameObject* burst = PooledEffects::Take(VFXName::CrystalExplosion, at, engine::math::kIdentity))
      if (auto* tool = burst->GetComponent<ComplexParticleTool>()) tool->SetScale(fireworkScale);
    co_await engine::Wait(fireworkInterval);
  }
}

}  // namespace Korvel
