/*
 * Moves an object along dir while its scale cycles: after firstDuration it shrinks, jumps back to
 * startPos, grows again and waits loopDuration before the next round. Init stores the path and
 * schedules the first reset; each ResetProcess schedules the next as it ends.
 */
#include "obstacles/MovingObject.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace Korvel {

void MovingObject::Start() {
  if (transform().childCount() > 0) meshTransform = transform().GetChild(0);
}

void MovingObject::Update() {
  const float dt = engine::GameTime().deltaTime;
  // This goes on during the shrink and the growth too, so the object is about 5 s of travel past
  // startPos when growth ends.
  transform().Translate(dir * speed * dt);
  if (rotate && meshTransform) meshTransform->Rotate(rotationMovement * dt);
}

void MovingObject::Init(const engine::Vec3& startPosition, const engine::Vec3& direction) {
  startPos = startPosition;
  dir = direction;
  Invoke(&MovingObject::ResetObject, firstDuration);
}

void MovingObject::ResetObject() { StartProcess(ResetProcess()); }

engine::Process MovingObject::ResetProcess() {
  constexpr float kPhase = 5.0f;
  constexpr float kScaleSpeed = 0.5f;
  float timer = 0;
  while (timer < kPhase) {
    const float dt = engine::GameTime().deltaTime;
    timer += dt;
    transform().SetLocalScale(engine::math::MoveTowards(transform().localScale(), engine::Vec3(0), kScaleSpeed * dt));
    co_await engine::NextFrame();
  }
  transform().SetPosition(startPos);
  // Growth must start from nothing even if a large object had not finished shrinking within
  // kPhase.
  transform().SetLocalScale(engine::Vec3(0));
  timer = 0;
  while (timer < kPhase) {
    const float dt = engine::GameTime().deltaTime;
    timer += dt;
    transform().SetLocalScale(engine::math::MoveTowards(transform().localScale(), engine::Vec3(1), kScaleSpeed * dt));
    co_await engine::NextFrame();
  }
  Invoke(&MovingObject::ResetObject, loopDuration);
}

}  // namespace Korvel
