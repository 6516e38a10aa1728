#pragma once
// The data-privacy window: what the game collects, and two answers — continue, or opt out.
// Game time stands still while it is open.
//
// Opting out stops every usage-statistics event at once and for good (the service keeps the
// choice across runs), then opens the player's personal-data page in the browser, where what
// was already collected can be seen and removed. The window stays open either way.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/toolkit/UI_Background.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

class OptOutHandler : public engine::Component {
 public:
  OptOutHandler() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<UI_WindowBlock> window;
  engine::Ref<UI_Touch> optOutButton;
  engine::Ref<UI_Touch> continueButton;
  engine::Ref<UI_Background> background;

  void Open();
  bool IsOpen() const { return open_; }

  void Awake() override;

 private:
  void OptOut();
  bool open_ = false;
};

}  // namespace Korvel
