#pragma once
// A label that shows one of its tips, drawn at random (the loading screen's hints).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Korvel {

class UI_Tips : public engine::Component {
 public:
  UI_Tips() { wantsFrameCalls_ = false; }

  std::vector<std::string> tips;  // authored
  engine::Ref<engine::ui::Text> tipText;

  void ShowTip();
};

}  // namespace Korvel
