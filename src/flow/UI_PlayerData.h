#pragma once
// The overlay that carries the way back to the menu on screens outside the menu (after a failed
// mission, in expeditions). Hidden until opened; its home button goes home through the game
// mode controller.
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_PlayerData : public Singleton<UI_PlayerData> {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  UI_PlayerData() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ui::CanvasGroup> container;
  engine::Ref<UI_Touch> homeTouch;

  // Fades the overlay in (taking touches); the home button shows exactly when useHomeButton.
  void Open(bool useHomeButton);

  void Awake() override;
  void Start() override;
};

}  // namespace Korvel
