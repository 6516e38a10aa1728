#pragma once
// An axis-aligned rectangle: (x, y) is the lower-left corner.
#include <algorithm>

#include "engine/math/Math.h"

namespace engine::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  static Rect MinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Overlaps(const Rect& o) const { return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y; }
  // The common part; an empty rectangle (zero size) when they do not meet.
  Rect Intersect(const Rect& o) const {
    Vec2 lo = glm::max(min(), o.min()), hi = glm::min(max(), o.max());
    hi = glm::max(hi, lo);
    return MinMax(lo, hi);
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
