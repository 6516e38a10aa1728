/*
 * Scrolls a content rectangle behind a view by changing its anchored position. While a drag lasts,
 * OnDrag places the content and LateUpdate measures its speed; afterwards LateUpdate carries it on
 * by inertia or springs it back to the edge. Offset is the shared edge test: it returns the
 * correction that makes the content cover the view again. Bounds rely on laid-out rectangles, so
 * the drag start and LateUpdate refresh the layout first.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {

// How far a drag past an edge actually moves the content: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
  // The result grows with over but stays below viewSize: 100 past the edge of a 100-unit view
  // gives about 35, and the sign follows over.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target, taking about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  // Approximates exp(-x), which keeps the spring stable at long frame times.
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((target - current > 0) == (out > target)) {  // never overshoot
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = View();
  return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  Rect r = c->rect();
  Vec2 p = c->localPosition();
  // This is in the coordinates of the content's parent, while ViewBounds uses the view's own, so
  // the two compare correctly when the content is a direct child of the view. The content's scale
  // and rotation are not counted.
  Rect b{r.x + p.x, r.y + p.y, r.width, r.height};
  // Content smaller than the view counts as view-sized, grown around its pivot.
  const Rect view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    // For a 400-high view and 100-high content with its pivot at the top, the bottom drops by 300
    // and the top stays, so short content rests at its pivot's side.
    float extra = view.size()[axis] - b.size()[axis];
    if (extra <= 0) continue;
    float pivot = c->pivot()[axis];
    if (axis == 0)
      b = {b.x - extra * pivot, b.y, view.width, b.height};
    else
      b = {b.x, b.y - extra * pivot, b.width, view.height};
  }
  return b;
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 offset(0);
  if (movementType == MovementType::Unrestricted) return offset;
  const Rect view = ViewBounds(), c = ContentBounds();
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    float lo = c.min()[a] + delta[a], hi = c.max()[a] + delta[a];
    if (a == 0) {
      if (lo > view.min()[a])
        offset[a] = view.min()[a] - lo;
      else if (hi < view.max()[a])
        offset[a] = view.max()[a] - hi;
    } else {  // lists read from the top: the top edge wins
      if (hi < view.max()[a])
        offset[a] = view.max()[a] - hi;
      else if (lo > view.min()[a])
        offset[a] = view.min()[a] - lo;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  c->SetAnchoredPosition(p);
}

Vec2 ScrollRect::normalizedPosition() const {
  const Rect view = ViewBounds(), c = ContentBounds();
  Vec2 n(0);
  for (int a = 0; a < 2; ++a) {
    float hidden = c.size()[a] - view.size()[a];
    // 0 shows the left or bottom end of the content and 1 the right or top end. With content 1000,
    // view 400 and the content starting 150 before the view, this is 150 / 600 = 0.25.
    n[a] = hidden <= 0 ? (view.min()[a] > c.min()[a] ? 1.0f : 0.0f) : (view.min()[a] - c.min()[a]) / hidden;
  }
  return n;
}

// The inverse of normalizedPosition for one axis. It writes the position directly, so it also
// moves an axis on which dragging is turned off.
void ScrollRect::SetNormalizedAxis(int axis, float n) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Rect view = ViewBounds(), b = ContentBounds();
  float hidden = b.size()[axis] - view.size()[axis];
  float wantMin = view.min()[axis] - n * hidden;
  Vec2 p = c->anchoredPosition();
  p[axis] += wantMin - b.min()[axis];
  c->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  SetNormalizedAxis(0, n.x);
  SetNormalizedAxis(1, n.y);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = View();
  if (!content || !v) return;
  UISystem::Get().UpdateLayout();
  dragging_ = true;
  // From the press, not from where the drag threshold was crossed, so the content stays under the finger.
  pointerStart_ = v->ScreenToLocal(e.pressPosition);
  contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = View();
  if (!dragging_ || !content || !v) return;
  // Computed from the start of the drag rather than by adding up deltas, so rubber-band resistance
  // never accumulates and the content returns with the finger.
  Vec2 position = contentStart_ + (v->ScreenToLocal(e.position) - pointerStart_);
  Vec2 offset = Offset(position - content->anchoredPosition());
  // This puts the content exactly at the edge; Elastic then gives back a damped part of the
  // overshoot. Pulled 100 too far in a 100-unit view, it rests about 35 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view.size()[a]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UISystem::Get().UpdateLayout();
  // Unscaled time keeps scrolling independent of the game's time scale. A zero step must stop here
  // because the speed below is divided by it.
  const float dt = GameTime().unscaledDeltaTime;
  if (dt <= 0) return;
  Vec2 position = c->anchoredPosition();
  const Vec2 offset = Offset(Vec2(0));
  if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0))) {
    for (int a = 0; a < 2; ++a) {
      // Past an edge the spring takes over from inertia on that axis, starting from the current
      // velocity so the motion does not jump.
      if (movementType == MovementType::Elastic && offset[a] != 0) {
        float speed = velocity_[a];
        position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
        velocity_[a] = std::abs(speed) < 1 ? 0 : speed;
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second, whatever the frame rate: a
        // rate of 0.25 over half a second halves the speed.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += Offset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    Vec2 now = (c->anchoredPosition() - previous_) / dt;
    // Smooths the measured speed: a 0.02 s frame moves it 20% of the way to the newest value. A
    // finger held still before lifting thus lets the speed fade instead of flinging the content.
    velocity_ += (now - velocity_) * math::Clamp01(dt * 10);
  }
  // Updated even without a drag, so the first speed sample of the next drag does not include older
  // movement.
  previous_ = c->anchoredPosition();
  Vec2 n = normalizedPosition();
  // Comparing with the last reported value also catches moves made by the setters or by a change
  // in content size.
  if (n != lastNormalized_) {
    lastNormalized_ = n;
    onValueChanged.Invoke(n);
  }
}

}  // namespace engine::ui
