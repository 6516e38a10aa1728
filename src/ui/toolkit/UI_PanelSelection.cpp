/*
 * Subscribes the tabs and then opens the default panel; presses and the default both go through
 * OpenPanel, which resets every tab from one index.
 */
#include "ui/toolkit/UI_PanelSelection.h"

namespace Korvel {

void UI_PanelSelection::Start() {
  // With three tabs, 3 or -1 becomes 0; an empty list gives 0 too, and OpenPanel then loops over
  // nothing.
  if (defaultPanelID < 0 || defaultPanelID > int(panelItems.size()) - 1) defaultPanelID = 0;
  for (size_t i = 0; i < panelItems.size(); ++i)
    if (UI_Touch* touch = panelItems[i].SelectionTouch.Get())
      touch->TouchEvent.Subscribe(this, [this, i] { OpenPanel(int(i)); });
  OpenDefaultPanel();
}

void UI_PanelSelection::OpenPanel(int id) {
  for (size_t i = 0; i < panelItems.size(); ++i) {
    const bool open = int(i) == id;
    if (engine::GameObject* panel = panelItems[i].PanelContainer.Get()) panel->SetActive(open);
    if (engine::ui::Button* button = panelItems[i].SelectionButton.Get()) button->SetInteractable(!open);
  }
}

}  // namespace Korvel
