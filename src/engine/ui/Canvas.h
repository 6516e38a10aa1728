#pragma once
// A screen-space canvas: the root of a widget tree, drawn over the 3D view. Its object's
// RectTransform is sized by the canvas (fill the screen); the children are laid out in canvas
// units scaled from the reference resolution: the scale is the width ratio, the height ratio,
// or between the two (matchWidthOrHeight 0 = width, 1 = height), blended logarithmically.
// Canvases draw in sortOrder (higher on top; equal orders in the order they were enabled) and
// the top one is asked first for touches. A canvas under another canvas is its own root: the
// outer one skips its subtree.
#include "engine/math/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Canvas final : public UIBehaviour {
 public:
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  int sortOrder = 0;

  // Canvas units per screen pixel are 1 / scaleFactor.
  float ScaleFactor(Vec2 screenSize) const;
  uint64_t enableSerial() const { return enableSerial_; }

 protected:
  void Awake() override;
  void OnWidgetEnable() override;
  void OnWidgetDisable() override;

 private:
  uint64_t enableSerial_ = 0;
};

}  // namespace engine::ui
