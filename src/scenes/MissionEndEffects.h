#pragma once
// MissionEndEffects: what the field shows behind the end windows, on the ship's object. When the
// mission is lost the ship bursts: a few fire-and-smoke bursts on the hull, a little apart in
// time and place, while the wreck backs off the field (seen through the game-over window's red
// dimming). When it is won, shards of light burst over the field while the ship races away.
// Visual only: scenes that draw nothing carry none.
#include "engine/core/Component.h"
#include "engine/process/Process.h"

namespace Korvel {

class MissionEndEffects : public engine::Component {
 public:
  MissionEndEffects() { wantsFrameCalls_ = false; }

  // Authored: how many bursts, how far apart (seconds of game time), and how large.
  int wreckBursts = 4;
  float wreckInterval = 0.22f;
  float wreckScale = 3.2f;
  float fireworkDelay = 1.2f;
  int fireworks = 10;
  float fireworkInterval = 0.35f;
  float fireworkScale = 3.2f;

  void Wreck();
  void Fireworks();

 private:
  engine::Process WreckProcess();
  engine::Process FireworksProcess();
};

}  // namespace Korvel
