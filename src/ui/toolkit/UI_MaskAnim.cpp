/*
 * StartAnim measures the full size, collapses the mask onto its start edge and sets a deadline;
 * LateUpdate then widens the mask frame by frame and raises animCompleteEvent when the time is up.
 * The deadline, not the width reached, ends the wipe. Mask and content are moved together in each
 * step, since the content's position is derived from the mask's.
 */
#include "ui/toolkit/UI_MaskAnim.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

namespace Korvel {

namespace {

void Centre(engine::ui::RectTransform& rect, engine::Vec2 size) {
  // With all anchors at one point the size delta is the rectangle's own size, so the width can be
  // animated directly.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta(size);
}

}  // namespace

void UI_MaskAnim::OnEnable() {
  if (hide && maskTransform) Centre(*maskTransform, {0, 0});
}

void UI_MaskAnim::StartAnim() {
  engine::ui::RectTransform* mask = maskTransform.Get();
  engine::ui::RectTransform* content = contentTransform.Get();
  if (!mask || !content || !refSizeTransform) {
    engine::log::Warning("UI_MaskAnim on '", gameObject().name(), "' lacks its mask, content or size rectangle");
    return;
  }
  engine::ui::UISystem::Get().UpdateLayout();  // the full size as laid out now
  initSize = refSizeTransform->rect().size();
  Centre(*mask, initSize);
  Centre(*content, initSize);
  mask->SetLocalPosition({StartX(), mask->localPosition().y});
  mask->SetSizeDelta({0, initSize.y});
  speed = initSize.x / duration;
  timer = engine::GameTime().time + duration;
  playAnim = animPlayed = true;
}

void UI_MaskAnim::LateUpdate() {
  if (!playAnim) return;
  const engine::Time& time = engine::GameTime();
  engine::ui::RectTransform* mask = maskTransform.Get();
  engine::ui::RectTransform* content = contentTransform.Get();
  if (!mask || !content) {
    playAnim = false;
    return;
  }
  if (time.time >= timer) {
    // The frame that ends the wipe would otherwise leave its last step undrawn: a sliver of
    // the content stayed hidden. It ends fully open.
    mask->SetSizeDelta(initSize);
    mask->SetLocalPosition({0, mask->localPosition().y});
    content->SetLocalPosition({0, content->localPosition().y});
    // Cleared before the event, so a handler that calls StartAnim again does not have its new run
    // cancelled on return.
    playAnim = false;
    animCompleteEvent.Invoke();
    return;
  }
  const float width = engine::math::MoveTowards(mask->sizeDelta().x, initSize.x, speed * time.deltaTime);
  mask->SetSizeDelta({width, initSize.y});
  const engine::Vec2 at = mask->localPosition();
  // Opening a width of 200 to the right in 1 s: at half time the width is 100 and the centre has
  // moved from -100 to -50, so the left edge is still at -100.
  mask->SetLocalPosition({engine::math::MoveTowards(at.x, 0, speed * 0.5f * time.deltaTime), at.y});
  content->SetLocalPosition({-mask->localPosition().x, content->localPosition().y});
}

void UI_MaskAnim::ResetAnim() {
  // Before the first start initSize is still zero, so there is no start edge to return to.
  if (!animPlayed || !maskTransform) return;
  engine::ui::RectTransform& mask = *maskTransform;
  mask.SetLocalPosition({StartX(), mask.localPosition().y});
  mask.SetSizeDelta({0, mask.sizeDelta().y});
}

}  // namespace Korvel
