#pragma once
// A touch area that remembers whether a finger is on it and pressed: the aiming area of the
// mission HUD reads the two flags every frame.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Korvel {

class UI_PointerStatus : public engine::Component,
                         public engine::ui::IPointerEnterHandler,
                         public engine::ui::IPointerExitHandler,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
 public:
  UI_PointerStatus() { wantsFrameCalls_ = false; }

  bool PointerDown = false;
  bool PointerEnter = false;

  engine::Event<> PointerEnterEvent;
  engine::Event<> PointerDownEvent;

  void OnPointerEnter(engine::ui::PointerEventData&) override {
    PointerEnter = true;
    PointerEnterEvent.Invoke();
  }
  void OnPointerExit(engine::ui::PointerEventData&) override { PointerEnter = false; }
  void OnPointerDown(engine::ui::PointerEventData&) override {
    PointerDown = true;
    PointerDownEvent.Invoke();
  }
  void OnPointerUp(engine::ui::PointerEventData&) override { PointerDown = false; }
};

}  // namespace Korvel
