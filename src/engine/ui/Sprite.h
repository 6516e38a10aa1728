#pragma once
// A sprite: a region of an atlas page, with a border (in pixels) for 9-slice drawing.
#include <string>

#include "engine/math/Math.h"

namespace engine::ui {

struct Sprite {
  std::string name;
  int texture = 0;
  Vec2 uvMin{0, 0};
  Vec2 uvMax{0, 0};
  Vec2 size{0, 0};          // pixels
  Vec4 border{0, 0, 0, 0};  // left, bottom, right, top, in pixels

  bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
  Vec2 UvAt(Vec2 fraction) const { return uvMin + (uvMax - uvMin) * fraction; }
};

}  // namespace engine::ui
