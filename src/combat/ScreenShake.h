#pragma once
// ScreenShake: a short shake of the game camera when something big happens (a big rock bursting,
// a hit on the ship). It sits on the camera's object and offsets it on the play plane for a
// moment; kicks add up and die away within about half a second. Players who asked for reduced
// motion get none. Only scenes that draw carry one, so headless runs (the autopilot, tests of
// play) aim through a camera that never moves.
#include "core/Singleton.h"
#include "engine/math/Math.h"

namespace Korvel {

class ScreenShake : public Singleton<ScreenShake> {
 public:
  // Authored: the largest offset in world units (at strength 1), and how fast a kick dies away
  // (strength per second).
  float maxOffset = 0.45f;
  float decay = 2.2f;

  // Shakes the live camera with `strength` (0 to 1, added to what is left of earlier kicks and
  // kept at most 1). Nothing without a shaking camera or with reduced motion.
  static void Kick(float strength);

  float Strength() const { return strength_; }

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  engine::Vec3 rest_{0};
  float strength_ = 0;
  float time_ = 0;
};

}  // namespace Korvel
