#include "menuscene/MenuCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace Korvel {

namespace math = engine::math;
using engine::Vec2;
using engine::Vec3;

void MenuCamera::Active(bool on) {
  if (activation_) StopProcess(activation_);
  activation_ = {};
  activationPending_ = false;
  if (!on) {
    active = false;
    return;
  }
  activationPending_ = true;
  // An object that is off starts the delay when it comes back on (OnEnable).
  if (gameObject().activeInHierarchy()) activation_ = StartProcess(ActivateDelay());
}

engine::Process MenuCamera::ActivateDelay() {
  co_await engine::Wait(kActivateDelay);
  active = true;
  activationPending_ = false;
  activation_ = {};
}

void MenuCamera::OnEnable() {
  if (activationPending_ && !activation_) activation_ = StartProcess(ActivateDelay());
}

void MenuCamera::OnDisable() {
  // Switching the object off stopped the processes: neither may be left counted as running.
  pointerOffTimerRunning = false;
  activation_ = {};
}

void MenuCamera::Update() {
  if (!active || !origin || !camPos) return;
  const float dt = engine::GameTime().deltaTime;
  if (!FingerOnArea() && !pointerOffTimerRunning && !pointerOff) StartProcess(PointerOffTimer());
  Turn(dt);
  Zoom(dt);
  WheelZoom();
  if (FingerOnArea()) pointerOff = false;
}

engine::Process MenuCamera::PointerOffTimer() {
  pointerOffTimerRunning = true;
  float timer = 0;
  while (!FingerOnArea()) {
    timer += engine::GameTime().deltaTime;
    if (timer >= kReleaseSeconds) {
      pointerOff = true;
      break;
    }
    co_await engine::NextFrame();
  }
  pointerOffTimerRunning = false;
}

void MenuCamera::Turn(float dt) {
  if (!FingerOnArea() && pointerOff) return;
  const engine::Input& input = engine::Engine::Current().input();
  const engine::Touch* touch = input.FirstTouch();
  if (zooming) {
    if (touch) lastScreenPos = touch->position;
    lastFrameTouching = false;
    lastMoveX = lastMoveY = 0;
    return;
  }
  if (pointerOff && touch) lastScreenPos = touch->position;

  Vec2 drag(0);
  if (!touch) {
    lastFrameTouching = false;
  } else if (!lastFrameTouching) {
    lastFrameTouching = true;
  } else {
    drag = touch->position - lastScreenPos;
  }

  const Vec3 angles = origin->localEulerAngles();
  const engine::Quat target = math::Euler(angles.x - lastMoveY, angles.y + lastMoveX, 0);
  origin->SetLocalRotation(math::Slerp(origin->localRotation(), target, dt * moveSpeed));

  // The tilt stays between minAngleX up (x just below 360) and maxAngleX down.
  Vec3 turned = origin->localEulerAngles();
  float tilt = turned.x;
  if (tilt > 0 && tilt < 180) {
    tilt = std::min(tilt, maxAngleX);
  } else if (tilt > 180 && tilt < 360) {
    tilt = std::max(tilt, 360 - minAngleX);
  }
  // Written back only when clamped: a round trip through angles would creep.
  if (tilt != turned.x) origin->SetLocalEulerAngles({tilt, turned.y, turned.z});

  if (touch) lastScreenPos = touch->position;
  lastMoveX = math::Clamp(lastMoveX + drag.x * dt, -sensitivity, sensitivity);
  lastMoveY = math::Clamp(lastMoveY + drag.y * dt, -sensitivity, sensitivity);
  lastMoveX = math::Lerp(lastMoveX, 0.0f, brake * dt);
  lastMoveY = math::Lerp(lastMoveY, 0.0f, brake * dt);
}

void MenuCamera::Zoom(float dt) {
  if (!FingerOnArea() && pointerOff) return;
  const engine::Input& input = engine::Engine::Current().input();
  if (input.touchCount() != 2) {
    zooming = false;
    return;
  }
  zooming = true;
  const engine::Touch& a = input.GetTouch(0);
  const engine::Touch& b = input.GetTouch(1);
  const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  const float now = glm::length(a.position - b.position);
  // Spreading the fingers brings the camera towards the pivot.
  SetDistance(camPos->localPosition().z - (before - now) * touchZoomSpeed * dt);
}

void MenuCamera::WheelZoom() {
  const engine::Input& input = engine::Engine::Current().input();
  // A pinch on a touch screen also arrives as a scroll on some platforms: the fingers have it.
  if (input.touchCount() == 2 || input.scrollDelta() == 0) return;
  SetDistance(camPos->localPosition().z + input.scrollDelta() * wheelZoomSpeed);
}

void MenuCamera::SetDistance(float localZ) {
  Vec3 p = camPos->localPosition();
  p.z = math::Clamp(localZ, -maxDistance, -minDistance);
  camPos->SetLocalPosition(p);
}

}  // namespace Korvel
