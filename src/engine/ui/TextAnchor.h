#pragma once
// Where content sits inside a rectangle: text alignment and the layout groups' child alignment.
#include "engine/math/Math.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// (0, 0) lower-left .. (1, 1) upper-right.
inline Vec2 AnchorFraction(TextAnchor a) {
  int i = int(a);
  return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

}  // namespace engine::ui
