/*
 * Stretches and turns a link between the middles of two rectangles on the parent chart, and
 * switches its lit look. LateUpdate lays it out again only when the chart's size changes, so
 * moving `from` or `to` alone has no effect.
 */
#include "ui/menus/UI_LevelLink.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Korvel {

namespace {
// The middle of a point-anchored rectangle in its parent's lower-left based coordinates.
engine::Vec2 Middle(const engine::ui::RectTransform& r, engine::Vec2 parentSize) {
  // With anchor 0.5 in a width of 1000, position 100, size 40 and pivot 0, the middle is 500 + 100
  // + 20 = 620.
  return r.anchorMin() * parentSize + r.anchoredPosition() + r.sizeDelta() * (engine::Vec2(0.5f) - r.pivot());
}
}  // namespace

void UI_LevelLink::Enable(bool on) {
  lit_ = on;
  if (linkImage) linkImage->SetColor(on ? onColor : offColor);
  if (lightImage) lightImage->gameObject().SetActive(on);
}

void UI_LevelLink::LateUpdate() {
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  const engine::Transform* parent = transform().parent();
  const auto* chart = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect || !chart || !from || !to) return;
  const engine::Vec2 size = chart->rect().size();
  if (size == laidFor_) return;
  laidFor_ = size;
  const engine::Vec2 a = Middle(*from, size), b = Middle(*to, size);
  const engine::Vec2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition((a + b) * 0.5f);
  // The gap is left free at both ends: a distance of 200 with a gap of 20 gives 160. Rectangles
  // closer than two gaps give zero, not a negative width.
  rect->SetSizeDelta({std::max(0.0f, length - 2 * gap), rect->sizeDelta().y});
  transform().SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
}

}  // namespace Korvel
