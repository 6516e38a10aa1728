#pragma once
// The touch control behind every button: TouchEvent fires on the press itself (not on the
// release), whether or not a button under it is interactable. With oneTouch it answers only its
// first press, for its whole life.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Korvel {

class UI_Touch : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  UI_Touch() { wantsFrameCalls_ = false; }

  bool oneTouch = false;  // authored
  bool touched = false;   // set by the first press of a oneTouch control; never cleared

  engine::Event<> TouchEvent;

  // The press, also for scripted presses.
  void Press() {
    if (oneTouch && touched) return;
    if (oneTouch) touched = true;
    TouchEvent.Invoke();
  }
  void OnPointerDown(engine::ui::PointerEventData&) override { Press(); }
};

}  // namespace Korvel
