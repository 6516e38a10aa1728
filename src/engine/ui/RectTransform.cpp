/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a transform to the
 * screen. The setters only change the inputs; rect_ and toScreen_ stay as they were until
 * ApplyLayout or ApplyRoot runs. ApplyLayout needs the parent's finished results, so parents must
 * be laid out before their children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100, a
// centred pivot and position 0, changing the offset from -50 to -70 gives size delta 120 and
// position -10, so the other offset stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 offset = v - offsetMin();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchoredPosition_ + offset * (Vec2(1) - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(anchoredPosition_ + offset * pivot_);
}

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vec2 d = sizeDelta_;
  float parentSize = 0;
  if (RectTransform* p = parentRect()) parentSize = p->rect().size()[axis];
  // The anchors already supply part of the size: for 300 units in a 400-wide parent with anchors
  // 0.25 to 0.75, the delta is 300 - 200 = 100.
  d[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
  SetSizeDelta(d);
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
  Vec2 lo = parent.min() + anchorMin_ * parent.size();
  Vec2 hi = parent.min() + anchorMax_ * parent.size();
  return lo + (hi - lo) * pivot_;
}

Vec2 RectTransform::localPosition() const {
  RectTransform* p = parentRect();
  return (p ? AnchorReference(p->rect()) : Vec2(0)) + anchoredPosition_;
}

void RectTransform::SetLocalPosition(Vec2 pos) {
  RectTransform* p = parentRect();
  SetAnchoredPosition(pos - (p ? AnchorReference(p->rect()) : Vec2(0)));
}

void RectTransform::ApplyLayout(const Rect& parent, const Affine2& parentToScreen) {
  Vec2 lo = parent.min() + anchorMin_ * parent.size();
  Vec2 hi = parent.min() + anchorMax_ * parent.size();
  Vec2 size = hi - lo + sizeDelta_;
  Vec2 pivotPos = lo + (hi - lo) * pivot_ + anchoredPosition_;
  // Putting the pivot at the origin makes scale and rotation act about it. A width of 100 with
  // pivot 0.25 spans -25 to 75.
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  const Transform& t = transform();
  const Vec3 s = t.localScale();
  // The axes are rotated in 3D and then lose their z, so a turn about x or y shows as a flattened
  // widget without perspective.
  const Vec3 ax = t.localRotation() * Vec3(s.x, 0, 0);
  const Vec3 ay = t.localRotation() * Vec3(0, s.y, 0);
  toScreen_ = parentToScreen * Affine2{{ax.x, ax.y}, {ay.x, ay.y}, pivotPos};
}

void RectTransform::ApplyRoot(const Rect& r, const Affine2& toScreen) {
  rect_ = r;
  toScreen_ = toScreen;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  out[0] = toScreen_.Apply(rect_.min());
  out[1] = toScreen_.Apply({rect_.x, rect_.yMax()});
  out[2] = toScreen_.Apply(rect_.max());
  out[3] = toScreen_.Apply({rect_.xMax(), rect_.y});
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  // A zero scale collapses the widget and leaves no inverse to map the point back with.
  if (toScreen_.Determinant() == 0) return false;
  return rect_.Contains(ScreenToLocal(screen));
}

}  // namespace engine::ui
