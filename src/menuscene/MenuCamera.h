#pragma once
// The menu scene's camera rig control: one finger on the touch area behind the menu screens turns
// the view around the ship (the turn carries on for a moment after the finger stops and dies
// away), two fingers pinch to zoom, and on the desktop the mouse wheel zooms too. A second after
// the finger leaves the area the view freezes where it is until the next touch.
//
// The rig: `origin` is the pivot that turns (its local x angle is the tilt, its y the heading);
// `camPos`, a child of the pivot holding the camera, sits at a negative local z, the viewing
// distance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/process/Process.h"
#include "ui/toolkit/UI_PointerStatus.h"

namespace Korvel {

class MenuCamera : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::Transform> origin;
  engine::Ref<engine::Transform> camPos;
  engine::Ref<UI_PointerStatus> pointerStatus;

  // The control answers only while active (see Active). On at the start, so a stage without a
  // main menu can be turned.
  bool active = true;
  bool pointerOff = false;  // the finger has been off the area for 1 s: the view is frozen
  bool pointerOffTimerRunning = false;

  float minDistance = 5;
  float maxDistance = 25;
  float touchZoomSpeed = 2.5f;
  // Units the camera moves per step of the mouse wheel (a desktop addition; a wheel has no
  // finger on the area, so it zooms whenever the control is active and no pinch is going on).
  float wheelZoomSpeed = 1.5f;
  bool zooming = false;
  float moveSpeed = 100;
  float sensitivity = 10;
  float brake = 5;
  float maxAngleX = 85;  // the furthest the view tilts down
  float minAngleX = 10;  // the furthest it tilts up

  engine::Vec2 lastScreenPos{0};
  float lastMoveX = 0, lastMoveY = 0;  // the turning impulse
  bool lastFrameTouching = false;

  // On: the control answers 0.2 s of game time later (so the touch that switched panels does
  // not turn the view). Off: at once, and a pending switch-on is dropped.
  void Active(bool on);

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static constexpr float kActivateDelay = 0.2f;
  static constexpr float kReleaseSeconds = 1.0f;

 private:
  bool FingerOnArea() const { return pointerStatus && pointerStatus->PointerDown; }
  void Turn(float dt);
  void Zoom(float dt);
  void WheelZoom();
  void SetDistance(float localZ);
  engine::Process PointerOffTimer();
  engine::Process ActivateDelay();

  engine::ProcessHandle activation_{};
  bool activationPending_ = false;
};

}  // namespace Korvel
