/*
 * Measures the parent's rectangle again each frame and scales the object to fit, so a resized
 * window is followed at once.
 */
#include "scenes/ScreenFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Korvel {

void ScreenFit::LateUpdate() {
  const engine::Transform* parent = transform().parent();
  const engine::ui::RectTransform* room =
      parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  // Without a parent rectangle the scale stays as it is; an extent of zero would divide by zero
  // below.
  if (!room || extent.x <= 0 || extent.y <= 0) return;
  const engine::Vec2 size = room->rect().size();
  // The tighter side decides. A parent 800 wide with a margin of 30 and an extent of 900 gives 740
  // / 900, about 0.82. The lower limit keeps the scale positive when the margins exceed the
  // parent.
  const float scale =
      std::clamp(std::min((size.x - 2 * margin) / extent.x, (size.y - 2 * margin) / extent.y), 0.1f, 1.0f);
  if (transform().localScale().x != scale) transform().SetLocalScale(engine::Vec3(scale, scale, 1));
}

}  // namespace Korvel
