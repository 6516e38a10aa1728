#pragma once
// The row of stars on the result screens, one animation controller per star (booleans "Idle",
// trigger "Flash").
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class UI_Stars : public engine::Component {
 public:
  UI_Stars() { wantsFrameCalls_ = false; }

  std::vector<engine::Ref<engine::Animator>> starsAnim;

  // Stars below `count` idle lit, the others not.
  void IdleStars(int count);
  // After 0.3 s, flashes the first `count` stars one second apart, each left idling lit.
  void FlashStars(int count);

 private:
  engine::Process FlashProcess(int count);
};

}  // namespace Korvel
