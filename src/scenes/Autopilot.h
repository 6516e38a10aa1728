#pragma once
// The autopilot: a bot that plays a mission through the same input path a finger uses. Every
// frame it picks the obstacle that threatens the ship first (the one that will reach the ship's
// line soonest on a course that hits it; failing that, the nearest one still coming), aims where
// a bullet will meet it, and holds a finger on the firing area at that point of the screen. It
// lifts the finger when nothing is left to shoot or the run is over. It presses the HUD's beam
// button when the cannon is full and a rush comes, and its missile button against big asteroids.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Korvel {

class GameController;
class Obstacle;

class Autopilot : public engine::Component {
 public:
  static constexpr int kFinger = 0;

  void Update() override;
  void OnDisable() override { Lift(); }

  bool FingerDown() const { return down_; }
  // Where the finger is (screen pixels); meaningful while FingerDown.
  engine::Vec2 FingerPosition() const { return at_; }

 private:
  // Asteroids with this many hit points left are worth missiles.
  static constexpr float kBigHitPoints = 5;
  // The beam is for a rush: this many obstacles on a course to hit the ship within kUrgentTime.
  static constexpr int kBeamCrowd = 2;
  static constexpr float kUrgentTime = 2.5f;
  static bool IsBigAsteroid(const Obstacle& obstacle);

  Obstacle* PickTarget(const engine::Vec3& shipPosition);
  void ChooseWeapon(GameController& game, const Obstacle& target);
  void Press(engine::Vec2 screen);
  void Lift();

  int urgentThreats_ = 0;  // obstacles on a course to hit the ship within kUrgentTime
  bool down_ = false;
  engine::Vec2 at_{0};
};

}  // namespace Korvel
