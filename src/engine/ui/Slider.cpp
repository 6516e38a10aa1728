/*
 * Holds a value within a range and keeps the fill and handle anchors in step with it. Pointer
 * input becomes a fraction of the track, then a value, and goes through the same Set as calls from
 * code, so clamping, rounding and notification happen in one place.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine::ui {

float Slider::Clamp(float v) const {
  // The ends may be given in either order, so they are sorted for the clamp; min_ and max_ keep
  // their order for normalizedValue.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = math::Clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}
void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// The value is stored and the visuals moved before the event, so listeners see the slider already
// updated. Visuals are refreshed even for an unchanged value, because a new range moves its
// fraction.
void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const { return min_ == max_ ? 0 : math::InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float n) { SetValue(math::LerpUnclamped(min_, max_, math::Clamp01(n))); }

void Slider::SetFillRect(RectTransform* r) {
  fill_ = r;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

// Only anchors along the slider's axis change. For n = 0.3 the fill spans 0 to 0.3 with the handle
// at 0.3; reversed, the fill spans 0.7 to 1 with the handle at 0.7.
void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float n = normalizedValue();
  if (RectTransform* f = fill_.Get()) {
    Vec2 lo(0), hi(1);
    if (Reversed())
      lo[axis] = 1 - n;
    else
      hi[axis] = n;
    f->SetAnchors(lo, hi);
  }
  if (RectTransform* h = handle_.Get()) {
    Vec2 lo(0), hi(1);
    lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
    h->SetAnchors(lo, hi);
  }
}

void Slider::FollowPointer(const PointerEventData& e) {
  RectTransform* area = handle_ ? handle_->parentRect() : fill_ ? fill_->parentRect() : nullptr;
  if (!area) return;
  const Rect r = area->rect();
  const int axis = Axis();
  if (r.size()[axis] <= 0) return;
  // For a track starting at -100 and 200 long, a pointer at local 50 gives 0.75, or 0.25 when
  // reversed. Places beyond the ends are clamped by SetNormalizedValue.
  float n = (area->ScreenToLocal(e.position)[axis] - r.min()[axis]) / r.size()[axis];
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e);
}

}  // namespace engine::ui
