/*
 * Gives a canvas its scale and keeps it registered with the UI system while enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

float Canvas::ScaleFactor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 matched at 0.5 give
  // scale 1, not 1.25.
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  return std::exp2(math::LerpUnclamped(lw, lh, math::Clamp01(matchWidthOrHeight)));
}

void Canvas::OnWidgetEnable() {
  static uint64_t serial = 0;
  // Enabling again takes a new, higher serial.
  enableSerial_ = ++serial;
  UISystem::Get().AddCanvas(*this);
}

void Canvas::OnWidgetDisable() {
  if (UISystem* s = UISystem::Find()) s->RemoveCanvas(*this);
}

}  // namespace engine::ui
