#pragma once
// The game-over screen, as the mission controller uses it: the continue and restart signals and
// which one the player chose. The screen itself (and the advert before a continue) comes with
// the end screens; Continue and Restart set the progress to resume from as the screen will.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Korvel {

class UI_GameOver : public engine::Component {
 public:
  UI_GameOver() { wantsFrameCalls_ = false; }

  engine::Event<> ContinueEvent;
  engine::Event<> RestartEvent;
  bool PlayerContinue = false;

  // Resume from the last checkpoint reached.
  void Continue();
  // Start the mission again from its beginning.
  void Restart();
};

}  // namespace Korvel
