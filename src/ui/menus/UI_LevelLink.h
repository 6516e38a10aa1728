#pragma once
// A line between two places on the mission map; lit once the condition that joins them is met.
// With both ends given (from, to: the places' rectangles, siblings of the link under the
// chart), the link lays itself along the line between their middles, `gap` short of each, and
// follows them when the chart's width changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Korvel {

class UI_LevelLink : public engine::Component {
 public:
  UI_LevelLink() { wantsFrameCalls_ = true; }

  // Authored.
  engine::Ref<engine::ui::Image> linkImage;
  engine::Ref<engine::ui::Image> lightImage;
  engine::Vec4 onColor{1, 1, 1, 1};
  engine::Vec4 offColor{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<engine::ui::RectTransform> from;
  engine::Ref<engine::ui::RectTransform> to;
  float gap = 0;

  void Enable(bool on);
  bool lit() const { return lit_; }

  void LateUpdate() override;

 private:
  bool lit_ = false;
  engine::Vec2 laidFor_{-1, -1};  // the chart's size the link was last laid out for
};

}  // namespace Korvel
