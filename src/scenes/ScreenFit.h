#pragma once
// Keeps a screen's content within its canvas: the object (its pivot in the middle of its
// parent) is scaled down, evenly, when the parent is smaller than the content's extent plus a
// margin on each side, and left at full size otherwise. A window laid out for a phone
// held upright thus still fits a landscape desktop window or a full screen.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Korvel {

class ScreenFit : public engine::Component {
 public:
  // Authored: the content's extent around the parent's middle, in canvas units.
  engine::Vec2 extent{1000, 1920};
  float margin = 44;

  void LateUpdate() override;
};

}  // namespace Korvel
