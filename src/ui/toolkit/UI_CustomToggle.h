#pragma once
// A two-state toggle drawn by one image: on shows spriteOn in imageColorOn, off shows spriteOff
// in imageColorOff. A press flips it while IsInteractable; writing IsOn from code always raises
// ChangeValueEvent, even when the value stays the same.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"

namespace Korvel {

class UI_CustomToggle : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  UI_CustomToggle() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ui::Image> toggleImage;
  engine::Vec4 imageColorOn{1, 1, 1, 1};
  engine::Vec4 imageColorOff{1, 1, 1, 0.5f};
  const engine::ui::Sprite* spriteOn = nullptr;
  const engine::ui::Sprite* spriteOff = nullptr;
  bool isOn = true;

  engine::Event<bool> ChangeValueEvent;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool on) {
    UpdateSpriteOnly(on);
    ChangeValueEvent.Invoke(isOn);
  }
  // Stores and shows the state without raising the event.
  void UpdateSpriteOnly(bool on) {
    isOn = on;
    Show();
  }
  bool IsInteractable() const { return interactable_; }
  void SetIsInteractable(bool on) { interactable_ = on; }

  void Awake() override {
    Show();
    interactable_ = true;
  }
  void OnPointerDown(engine::ui::PointerEventData&) override {
    if (interactable_) SetIsOn(!isOn);
  }

 private:
  void Show() {
    engine::ui::Image* image = toggleImage.Get();
    if (!image) return;
    image->SetSprite(isOn ? spriteOn : spriteOff);
    image->SetColor(isOn ? imageColorOn : imageColorOff);
  }
  bool interactable_ = true;
};

}  // namespace Korvel
