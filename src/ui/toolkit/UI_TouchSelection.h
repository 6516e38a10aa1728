#pragma once
// A touch control with a selected look: a press raises TouchEvent; Select shows or hides the
// selected image.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace Korvel {

class UI_TouchSelection : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  UI_TouchSelection() { wantsFrameCalls_ = false; }

  engine::Ref<engine::ui::Image> selectedImage;  // authored
  engine::Event<> TouchEvent;

  void Select(bool selected) {
    if (selectedImage) selectedImage->SetEnabled(selected);
  }
  void OnPointerDown(engine::ui::PointerEventData&) override { TouchEvent.Invoke(); }
};

}  // namespace Korvel
