#pragma once
// MissionEndEffects: what the field shows behind the end windows, on the ship's object. When the
// mission is lost the ship bursts: a few fire-and-smoke bursts on the hull, a little apart in
// time and place; its engines die, and the wreck drifts back a little, turning slowly, and keeps
// burning where it stopped, under the game-over window, seen through its red dimming. When it is won the ship races up
// the field, its engines at full burn, and settles on the victory screen's stage over the window, where it keeps racing
// on the spot (the exhaust streaming out long behind it, a slight sway and roll) while shards of light burst round it.
// Visual only: scenes that draw nothing carry none.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/process/Process.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace Korvel {

class MissionEndEffects : public engine::Component {
 public:
  MissionEndEffects() { wantsFrameCalls_ = false; }

  // Authored: how many bursts, how far apart (seconds of game time), and how large.
  int wreckBursts = 4;
  float wreckInterval = 0.22f;
  float wreckScale = 3.2f;
  // The wreck's drift (world units down the field, over `wreckDriftSeconds`), its turn
  // (degrees) and the small fires that keep flaring on it, `smoulderInterval` apart.
  float wreckDrift = 0.5f;
  float wreckDriftSeconds = 2.5f;
  float wreckTurn = 28;
  float smoulderInterval = 0.4f;
  float smoulderScale = 1.8f;
  // The engines' objects, switched off on the wreck (their flames fade out).
  std::vector<engine::Ref<engine::GameObject>> engines;
  float fireworkDelay = 1.2f;
  int fireworks = 10;
  float fireworkInterval = 0.35f;
  float fireworkScale = 3.2f;

  // Authored: the victory's flight. The ship leaves its own moves (`shipMoves`, switched off for
  // the flight and for the wreck's drift) and races to the middle of `victoryStage` as `view` shows it, in
  // `raceSeconds`. Without a stage or a camera it keeps its own moves (racing off the field).
  engine::Ref<engine::ui::RectTransform> victoryStage;
  engine::Ref<engine::Camera> view;
  engine::Ref<engine::Animator> shipMoves;
  float raceSeconds = 1.5f;
  // The engines' exhaust (looping emitters on the hull) and nozzle glows, which burn harder for
  // the victory: `burn` times the emission and the exhaust's speed, a little bigger.
  std::vector<engine::Ref<engine::ParticleSystem>> exhausts;
  std::vector<engine::Ref<engine::ParticleSystem>> nozzleGlows;
  float burn = 2.2f;

  void Wreck();
  void Fireworks();

  // Where the ship holds for the victory: the stage's middle on the ship's plane (nothing while
  // the stage has not been laid out on the screen yet).
  bool StagePoint(engine::Vec3& out) const;

 private:
  engine::Process WreckProcess();
  engine::Process FireworksProcess();
  engine::Process WreckDriftProcess();
  engine::Process VictoryFlightProcess();
  void BurnHarder();

  engine::Vec3 holdPoint_{0};
  bool holding_ = false;
};

}  // namespace Korvel
