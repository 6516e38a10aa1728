#pragma once
// The victory screen, as the mission controller uses it: the signal that the player leaves it.
// The screen itself (credits counting up, stars) comes with the end screens.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Korvel {

class UI_Victory : public engine::Component {
 public:
  UI_Victory() { wantsFrameCalls_ = false; }
  engine::Event<> ContinueEvent;
};

}  // namespace Korvel
