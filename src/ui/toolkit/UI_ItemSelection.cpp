/*
 * Steps an index from two touch events or from direct calls. Next, Previous and SelectItem refresh
 * the buttons before raising OnChangeItem, so listeners find the new index and button state in
 * place. Init and SetIndex store their index unchecked and raise no event.
 */
#include "ui/toolkit/UI_ItemSelection.h"

#include "engine/log/Log.h"

namespace Korvel {

UI_ItemSelection::~UI_ItemSelection() {
  for (auto& [touch, connection] : subscriptions_)
    if (UI_Touch* t = touch.Get()) t->TouchEvent.Unsubscribe(connection);
}

void UI_ItemSelection::Init(int count, bool wrap, int startID) {
  itemCount = count;
  loop = wrap;
  currentID = startID;
  // The connection is stored with its touch because the destructor needs both to remove a lambda
  // that captures this.
  if (UI_Touch* t = nextButton.Get()) subscriptions_.emplace_back(t, t->TouchEvent.Subscribe([this] { Next(); }));
  if (UI_Touch* t = previousButton.Get())
    subscriptions_.emplace_back(t, t->TouchEvent.Subscribe([this] { Previous(); }));
  RefreshButtons();
}

void UI_ItemSelection::RefreshButtons() {
  // With wrapping there is no end to grey out, so the buttons keep whatever state they had.
  if (loop) return;
  if (engine::ui::Button* b = previousButtonUI.Get()) b->SetInteractable(currentID > 0);
  if (engine::ui::Button* b = nextButtonUI.Get()) b->SetInteractable(currentID < itemCount - 1);
}

void UI_ItemSelection::Next() {
  ++currentID;
  if (currentID > itemCount - 1) {
    if (!loop) {
      currentID = itemCount - 1;
      if (engine::ui::Button* b = nextButtonUI.Get()) b->SetInteractable(false);
      return;
    }
    currentID = 0;
  }
  RefreshButtons();
  OnChangeItem.Invoke(currentID);
}

void UI_ItemSelection::Previous() {
  --currentID;
  if (currentID < 0) {
    if (!loop) {
      // Already at the first item: the index is put back and no event is raised.
      currentID = 0;
      return;
    }
    currentID = itemCount - 1;
  }
  RefreshButtons();
  OnChangeItem.Invoke(currentID);
}

void UI_ItemSelection::SelectItem(int id) {
  if (id < 0 || id > itemCount - 1) {
    engine::log::Error("WARNING: ITEM SELECTION IS OUT OF RANGE");
    return;
  }
  currentID = id;
  RefreshButtons();
  OnChangeItem.Invoke(id);
}

void UI_ItemSelection::SetIndex(int id) {
  currentID = id;
  RefreshButtons();
}

}  // namespace Korvel
