#pragma once
// One message of the news list: its title and the touch control the news screen listens to.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_MessageButton : public engine::Component {
 public:
  UI_MessageButton() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<UI_Touch> uiTouch;
  engine::Ref<engine::ui::Text> titleText;

  void Init(const std::string& title) {
    if (titleText) titleText->SetText(title);
  }
};

}  // namespace Korvel
