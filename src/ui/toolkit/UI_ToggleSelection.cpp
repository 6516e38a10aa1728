/*
 * Keeps one toggle current, as an index and a reference that change together. A press arrives
 * through ChangeValueEvent at Select, which raises OnSelectId; callers use UpdateId, which makes
 * the same switch without the event and sets the new toggle's sprite as well.
 */
#include "ui/toolkit/UI_ToggleSelection.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace Korvel {

UI_CustomToggle* UI_ToggleSelection::ToggleAt(int id) const {
  // An index outside the list and an empty entry both give null, so callers test one result.
  return id >= 0 && size_t(id) < toggles.size() ? toggles[size_t(id)].Get() : nullptr;
}

void UI_ToggleSelection::Init(int startId) {
  if (startId < 0 || startId > int(toggles.size()) - 1) {
    engine::log::Error("Start index is out of range !");
    startId = 0;
  }
  // Done before the subscriptions, so on the first Init these changes do not reach Select.
  for (auto& t : toggles)
    if (t) t->SetIsOn(false);
  for (size_t i = 0; i < toggles.size(); ++i)
    if (UI_CustomToggle* t = toggles[i].Get()) t->ChangeValueEvent.Subscribe(this, [this, i](bool) { Select(int(i)); });
  currentId = startId;
  currentToggle = ToggleAt(startId);
}

void UI_ToggleSelection::Select(int id) {
  // The subscription drops the event's value, so a further change of the current toggle ends here.
  if (id == currentId) return;
  if (UI_CustomToggle* current = currentToggle.Get()) {
    current->SetIsInteractable(true);
    current->UpdateSpriteOnly(false);
  }
  currentId = id;
  currentToggle = ToggleAt(id);
  if (UI_CustomToggle* next = currentToggle.Get()) next->SetIsInteractable(false);
  OnSelectId.Invoke(id);
}

void UI_ToggleSelection::UpdateId(int id) {
  UI_CustomToggle* next = ToggleAt(id);
  // Refused before anything changes, so the old selection stays whole.
  if (!next) {
    engine::log::Error("UI_ToggleSelection on '", gameObject().name(), "': no toggle at index ", id);
    return;
  }
  if (UI_CustomToggle* current = currentToggle.Get()) {
    current->UpdateSpriteOnly(false);
    current->SetIsInteractable(true);
  }
  currentId = id;
  currentToggle = next;
  next->UpdateSpriteOnly(true);
  next->SetIsInteractable(false);
}

}  // namespace Korvel
