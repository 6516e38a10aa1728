#pragma once
// A 2D affine map p -> origin + xAxis * p.x + yAxis * p.y: how a widget's local rectangle lands
// on the screen (scale, rotation and translation of its whole parent chain).
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

struct Affine2 {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin{0, 0};

  Vec2 Apply(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
  Vec2 ApplyVector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
  // this ∘ inner: first inner, then this.
  Affine2 operator*(const Affine2& inner) const {
    return {ApplyVector(inner.xAxis), ApplyVector(inner.yAxis), Apply(inner.origin)};
  }
  float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
  // The inverse map; a degenerate map (zero scale) gives a map that sends everything to the
  // origin's inverse image of nothing: callers test Determinant() first when it matters.
  Affine2 Inverse() const {
    float det = Determinant();
    if (det == 0) return {{0, 0}, {0, 0}, {0, 0}};
    float inv = 1.0f / det;
    Vec2 ix{yAxis.y * inv, -xAxis.y * inv};
    Vec2 iy{-yAxis.x * inv, xAxis.x * inv};
    Affine2 r{ix, iy, {0, 0}};
    r.origin = -r.ApplyVector(origin);
    return r;
  }
  bool IsAxisAligned() const { return xAxis.y == 0 && yAxis.x == 0; }
  // The screen bounds of a local rectangle.
  Rect Bounds(const Rect& r) const {
    Vec2 a = Apply(r.min()), b = Apply({r.xMax(), r.y}), c = Apply(r.max()), d = Apply({r.x, r.yMax()});
    return Rect::MinMax(glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d)));
  }
  static Affine2 Translation(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
  friend bool operator==(const Affine2&, const Affine2&) = default;
};

}  // namespace engine::ui
