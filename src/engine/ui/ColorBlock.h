#pragma once
// The tints a control shows in each of its states, and how fast it changes between them.
#include "engine/math/Math.h"

namespace engine::ui {

struct ColorBlock {
  Vec4 normalColor{1, 1, 1, 1};
  Vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  Vec4 selectedColor{0.96f, 0.96f, 0.96f, 1};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // real seconds
  friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

}  // namespace engine::ui
