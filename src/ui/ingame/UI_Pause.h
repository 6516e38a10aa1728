#pragma once
// The pause screen, as the mission controller uses it: whether its button may be pressed.
#include "engine/core/Component.h"

namespace Korvel {

class UI_Pause : public engine::Component {
 public:
  UI_Pause() { wantsFrameCalls_ = false; }
  void ActivePauseButton(bool active) { pauseButtonActive_ = active; }
  bool PauseButtonActive() const { return pauseButtonActive_; }

 private:
  bool pauseButtonActive_ = true;
};

}  // namespace Korvel
