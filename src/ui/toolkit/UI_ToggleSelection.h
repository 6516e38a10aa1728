#pragma once
// A radio group of custom toggles: pressing one selects its index, shows the previous one off
// and makes the selected one unpressable, and raises OnSelectId. Init subscribes the toggles;
// each further Init adds another subscription to the same toggles.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/toolkit/UI_CustomToggle.h"

namespace Korvel {

class UI_ToggleSelection : public engine::Component {
 public:
  UI_ToggleSelection() { wantsFrameCalls_ = false; }

  std::vector<engine::Ref<UI_CustomToggle>> toggles;  // authored
  int currentId = 0;
  engine::Ref<UI_CustomToggle> currentToggle;

  engine::Event<int> OnSelectId;

  // Every toggle off, then subscribed; the start index is recorded without raising anything.
  void Init(int startId);
  // Makes `id` current and shown on, without an event.
  void UpdateId(int id);

 private:
  void Select(int id);
  UI_CustomToggle* ToggleAt(int id) const;
};

}  // namespace Korvel
