#pragma once
// One expedition's marker on the mission map: its icon while it is open, a lock while it is not,
// the development sign for an expedition not yet flown, and the emblem of the corporation whose
// contract waits on it. The map decides what a touch does (Init's action).
#include <functional>

#include "core/CatalogNames.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_ExpeditionSelection : public engine::Component {
 public:
  UI_ExpeditionSelection() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::GameObject> iconContainer;
  engine::Ref<engine::GameObject> lockIcon;
  engine::Ref<engine::GameObject> inDevIcon;
  engine::Ref<engine::GameObject> contractAnim;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<UI_Touch> touch;
  engine::Ref<engine::ui::Image> contractCorpIcon;
  engine::Ref<engine::ui::Image> contractAnimImage;
  engine::Ref<engine::ui::Image> contractAnimFillImage;

  // A touch runs `action` (the latest Init's; the touch is wired once).
  void Init(std::function<void()> action, bool unlocked, bool inDev);
  void SetContractAnim(CorporationName corporationName);

  bool unlocked() const { return unlocked_; }
  bool inDev() const { return inDev_; }

 private:
  std::function<void()> action_;
  bool unlocked_ = false;
  bool inDev_ = false;
  bool wired_ = false;
};

}  // namespace Korvel
