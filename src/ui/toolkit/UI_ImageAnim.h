#pragma once
// Slides an image by moveOffset over `duration` seconds of game time, from where it stood when
// it was first started. Only the horizontal part of the offset sets the speed, so a diagonal
// offset ends short of its vertical part when the time runs out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"

namespace Korvel {

class UI_ImageAnim : public engine::Component {
 public:
  UI_ImageAnim() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ui::Image> image;
  engine::Vec2 moveOffset{0, 0};
  float duration = 1;

  // Run-time state.
  float speed = 0;
  double timer = 0;  // game clock at which the move ends
  engine::Vec2 initPos{0, 0};
  bool animPlayed = false;

  engine::ui::Image* Image() const { return image.Get(); }
  void StartAnim();
  void ResetAnim();

 private:
  engine::Process MoveProcess(engine::Vec2 destination);
};

}  // namespace Korvel
