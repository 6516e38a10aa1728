/*
 * Keeps a canvas group switched off until Open fades it in, and routes its home button to the game
 * mode controller.
 */
#include "flow/UI_PlayerData.h"

#include "engine/core/GameObject.h"
#include "flow/GameModeController.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

void UI_PlayerData::Awake() {
  Singleton::Awake();
  if (!IsInstance()) return;
  if (container) container->gameObject().SetActive(false);
}

void UI_PlayerData::Start() {
  if (homeTouch)
    homeTouch->TouchEvent.Subscribe(this, [] {
      if (GameModeController* mode = GameModeController::Instance()) mode->LoadHome();
    });
}

void UI_PlayerData::Open(bool useHomeButton) {
  if (!container) return;
  // Alpha drops to 0 before the object is switched on, so the overlay cannot flash at full
  // strength before the fade.
  UI_Tool::SetCanvasGroupAlpha(*container, 0);
  container->gameObject().SetActive(true);
  StartProcess(UI_Tool::FadeCanvasGroup(container, kFadeSeconds, false, true, true));
  if (homeTouch) homeTouch->gameObject().SetActive(useHomeButton);
}

}  // namespace Korvel
