#pragma once
// A wipe: a clipping rectangle that opens from one side over `duration` seconds while the
// content inside it stands still on screen. The mask and the content are centred in their
// parents; refSizeTransform gives the full size. The mask's pivot is its centre, so it grows
// from its start edge while its middle travels half the speed towards 0.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace Korvel {

class UI_MaskAnim : public engine::Component {
 public:
  enum class Direction { Left = 0, Right = 1 };

  // Authored.
  bool hide = true;  // collapse the mask whenever the object is enabled
  engine::Ref<engine::ui::RectTransform> refSizeTransform;
  engine::Ref<engine::ui::RectTransform> maskTransform;
  engine::Ref<engine::ui::RectTransform> contentTransform;
  float duration = 1;
  Direction direction = Direction::Right;
  engine::Event<> animCompleteEvent;

  // Run-time state.
  float speed = 0;
  double timer = 0;
  bool playAnim = false;
  bool animPlayed = false;
  engine::Vec2 initSize{0, 0};

  void StartAnim();
  void ResetAnim();

  void OnEnable() override;
  void LateUpdate() override;

 private:
  // Where the mask starts: its centre on the start edge of the full size.
  float StartX() const { return direction == Direction::Right ? -initSize.x / 2 : initSize.x / 2; }
};

}  // namespace Korvel
