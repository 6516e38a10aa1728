#pragma once
// A tab strip: each tab's touch opens its panel; exactly the open panel is active and its tab's
// button is the one that cannot be pressed. A default panel outside the list falls back to 0.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_PanelSelection : public engine::Component {
 public:
  struct PanelSelection {
    engine::Ref<UI_Touch> SelectionTouch;
    engine::Ref<engine::ui::Button> SelectionButton;
    engine::Ref<engine::GameObject> PanelContainer;
  };

  UI_PanelSelection() { wantsFrameCalls_ = false; }

  // Authored.
  int defaultPanelID = 0;
  std::vector<PanelSelection> panelItems;

  void OpenDefaultPanel() { OpenPanel(defaultPanelID); }
  void OpenPanel(int id);

  void Start() override;
};

}  // namespace Korvel
