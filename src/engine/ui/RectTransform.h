#pragma once
// The layout rectangle of a widget, relative to its parent's rectangle:
//   anchors (min, max) pick a region of the parent (fractions of its size), sizeDelta is the
//   widget's size beyond that region, pivot (fractions of its own size) is the point that sits
//   at anchoredPosition from the anchors' reference point.
// The object's Transform contributes its local scale and rotation (turning about the pivot);
// its local position is not used: the place comes from here. Units are canvas units (the
// 1080 x 1920 reference); the canvas maps them to screen pixels.
//
// rect(), screenTransform() and the corners are the results of the interface system's last
// layout (it runs once per frame before pointer events, and again before drawing).
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class RectTransform final : public UIBehaviour {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // Lower-left and upper-right corners from the anchors' corners.
  Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2(1) - pivot_); }

  void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
  void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
  void SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
  }
  void SetPivot(Vec2 v) { Set(pivot_, v); }
  void SetAnchoredPosition(Vec2 v) { Set(anchoredPosition_, v); }
  void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Fills the parent (anchors 0..1, no offsets).
  void Stretch();
  // Makes the size along one axis (0 x, 1 y) this many units, whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // --- results of the last layout ---
  // The rectangle in its own coordinates: the pivot is at (0, 0).
  const Rect& rect() const { return rect_; }
  // Own coordinates to screen pixels.
  const Affine2& screenTransform() const { return toScreen_; }
  // The pivot's place in the parent's coordinates (the 2D "local position").
  Vec2 localPosition() const;
  // Moves the widget so its pivot lands here in the parent's coordinates (changes
  // anchoredPosition; the parent's last layout gives the anchors' reference point).
  void SetLocalPosition(Vec2 p);
  // Screen pixels: lower-left, upper-left, upper-right, lower-right (as drawn).
  void GetWorldCorners(Vec2 out[4]) const;
  Vec2 ScreenToLocal(Vec2 screen) const { return toScreen_.Inverse().Apply(screen); }
  bool ContainsScreenPoint(Vec2 screen) const;

  // Bumped by every setter that changed a value.
  uint32_t version() const { return version_; }

  // The parent's rectangle, or null at a root.
  RectTransform* parentRect() const;

  // Layout (the interface system): places this rectangle in its parent's.
  void ApplyLayout(const Rect& parentRect, const Affine2& parentToScreen);
  void ApplyRoot(const Rect& rect, const Affine2& toScreen);

 private:
  Vec2 AnchorReference(const Rect& parentRect) const;
  void Set(Vec2& field, Vec2 v) {
    if (field == v) return;
    field = v;
    ++version_;
  }
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0}, sizeDelta_{100, 100};
  uint32_t version_ = 1;
  Rect rect_;
  Affine2 toScreen_;
};

}  // namespace engine::ui
