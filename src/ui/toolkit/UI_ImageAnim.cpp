/*
 * StartAnim puts the image at its remembered origin, sets a speed and a deadline, and leaves the
 * stepping to MoveProcess. The origin is captured on the first start only, so replays and
 * ResetAnim return to the same place wherever the last run ended.
 */
#include "ui/toolkit/UI_ImageAnim.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Korvel {

namespace {

engine::ui::RectTransform* RectOf(engine::ui::Image* image) {
  return image ? image->GetComponent<engine::ui::RectTransform>() : nullptr;
}

engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 to, float maxDelta) {
  const engine::Vec2 d = to - from;
  const float dist = glm::length(d);
  // Returning the target itself once it is within one step prevents overshoot, and the zero test
  // keeps the division below defined.
  if (dist <= maxDelta || dist == 0.0f) return to;
  return from + d / dist * maxDelta;
}

}  // namespace

void UI_ImageAnim::StartAnim() {
  engine::ui::RectTransform* rect = RectOf(image.Get());
  if (!rect) {
    engine::log::Warning("UI_ImageAnim on '", gameObject().name(), "' has no image to move");
    return;
  }
  if (!animPlayed) {
    initPos = rect->localPosition();
    animPlayed = true;
  }
  rect->SetLocalPosition(initPos);
  timer = engine::GameTime().time + duration;
  // An offset of (30, 40) over 1 s gives a speed of 30, so about 30 units of the 50-unit path are
  // covered.
  speed = std::abs(moveOffset.x) / duration;
  StartProcess(MoveProcess(rect->localPosition() + moveOffset));
}

void UI_ImageAnim::ResetAnim() {
  if (!animPlayed) return;
  if (engine::ui::RectTransform* rect = RectOf(image.Get())) rect->SetLocalPosition(initPos);
}

engine::Process UI_ImageAnim::MoveProcess(engine::Vec2 destination) {
  const engine::Time& time = engine::GameTime();
  while (timer - time.time >= 0) {
    // Looked up again each frame because the image can disappear while the process is suspended.
    engine::ui::RectTransform* rect = RectOf(image.Get());
    if (!rect) co_return;
    rect->SetLocalPosition(MoveTowards(rect->localPosition(), destination, speed * time.deltaTime));
    co_await engine::NextFrame();
  }
}

}  // namespace Korvel
