#pragma once
// The autopilot: a bot that plays a mission through the same input path a finger uses. Every
// frame it picks the obstacle that threatens the ship first (the one that will reach the ship's
// line soonest on a course that hits it; failing that, the nearest one still coming), aims where
// a bullet will meet it, and holds a finger on the firing area at that point of the screen. It
// lifts the finger when nothing is left to shoot or the run is over. It presses the HUD's beam
// button when the cannon is full and a rush comes, and its missile button against big asteroids.
//
// The finger never lands on a control of the HUD (the pause button, the weapon buttons): when the
// aim falls on one, or off the firing area, the finger slides back along the line from the
// turret towards the aim until it is clear. The turrets turn only about the vertical axis, so a
// point on that line gives the same heading. The weapon buttons are pressed by their own steps.
//
// Like a player, it needs a moment to react: an obstacle that comes into sight is left alone for a
// reaction time drawn from the engine's seeded random numbers, around a pace drawn once per run
// (some runs are sharper than others), so each seed plays a mission its own way.
//
// It flies expeditions the same way. While a contract's hangar is open, an obstacle of a kind the
// hangar takes on a course into it is let through rather than shot: it is caught before it
// reaches the hull.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
}

namespace engine::ui {
class RectTransform;
}

namespace Korvel {

class Obstacle;
class PlayerController;
class Ship;
class ShipHangarTrigger;
class UI_Player;
class UI_PointerStatus;

class Autopilot : public engine::Component {
 public:
  static constexpr int kFinger = 0;

  void Update() override;
  void OnDisable() override { Lift(); }

  bool FingerDown() const { return down_; }
  // Where the finger is (screen pixels); meaningful while FingerDown.
  engine::Vec2 FingerPosition() const { return at_; }

  // The point of the segment from `from` to `to` (screen pixels) nearest to `to` that lies in
  // `area` and outside every box of `avoid`, found by backing out of the area's edge and then of
  // each box in turn; none when `from` is outside `area` or backing out of a box reaches `from`.
  static std::optional<engine::Vec2> ClearPointTowards(engine::Vec2 from, engine::Vec2 to, const engine::ui::Rect& area,
                                                       const std::vector<engine::ui::Rect>& avoid);
  // Pixels kept between the finger and a control's rectangle.
  static constexpr float kButtonMargin = 4;

 private:
  // Asteroids with this many hit points left are worth missiles.
  static constexpr float kBigHitPoints = 5;
  // The beam is for a rush: this many obstacles on a course to hit the ship within kUrgentTime.
  static constexpr int kBeamCrowd = 2;
  static constexpr float kUrgentTime = 2.5f;
  // The run's pace (seconds from sight to the first shot), and the spread of each reaction about it.
  static constexpr float kPaceMin = 0.15f;
  static constexpr float kPaceMax = 0.45f;
  static constexpr float kReactionSpread = 0.15f;
  static bool IsBigAsteroid(const Obstacle& obstacle);

  // What the running mission or expedition shows the bot.
  struct Run {
    Ship* ship = nullptr;
    engine::Camera* camera = nullptr;
    PlayerController* player = nullptr;
    UI_Player* hud = nullptr;
    ShipHangarTrigger* hangar = nullptr;
    bool over = true;
  };
  static Run CurrentRun();
  // The hangar will catch it: open for its kind, and its course goes into the hangar's width.
  static bool HangarCatches(const ShipHangarTrigger* hangar, const Obstacle& obstacle,
                            const engine::Vec3& shipPosition);

  Obstacle* PickTarget(const engine::Vec3& shipPosition, const ShipHangarTrigger* hangar);
  // Whether the pilot has reacted to `obstacle`, in sight this frame.
  bool Reacted(const Obstacle& obstacle);
  void ChooseWeapon(const Run& run, const Obstacle& target);
  void Press(engine::Vec2 screen);
  void Lift();
  // The HUD's touch controls other than the firing area, found once per HUD.
  void FindControls(UI_PointerStatus& firingArea);
  // Where the finger goes to aim from the turret at `aim` (screen pixels), or none.
  std::optional<engine::Vec2> FingerPointFor(engine::Vec2 turret, engine::Vec2 aim);

  engine::Ref<UI_PointerStatus> firingArea_;
  std::vector<engine::Ref<engine::ui::RectTransform>> controls_;

  // Obstacles in sight: the game time at which the pilot has reacted to each, and the last update
  // that saw it (one not seen on the update before came back from its pool: a new sighting).
  struct Sighting {
    double reactedAt = 0;
    int64_t seenAt = 0;
  };
  std::unordered_map<const Obstacle*, Sighting> sightings_;
  int64_t updates_ = 0;
  float pace_ = -1;  // drawn on the first sighting

  int urgentThreats_ = 0;  // obstacles on a course to hit the ship within kUrgentTime
  bool down_ = false;
  engine::Vec2 at_{0};
};

}  // namespace Korvel
