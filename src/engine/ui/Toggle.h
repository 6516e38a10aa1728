#pragma once
// A toggle: a click flips isOn (when interactable); the graphic (a check mark) shows while on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);
  void OnPointerClick(PointerEventData&) override;

 private:
  void Show();
  bool isOn_ = true;
  Ref<Graphic> graphic_;
};

}  // namespace engine::ui
