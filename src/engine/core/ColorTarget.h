#pragma once
// Something with a colour that animations and fades can drive: mesh renderers (their material's
// colour) and interface graphics (their tint) both implement it.
#include "engine/math/Math.h"

namespace engine {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Vec4 GetColor() const = 0;
  virtual void SetColor(const Vec4& rgba) = 0;
};

}  // namespace engine
