#pragma once
// A previous / next index selector, held as a plain member by the screen that uses it. Without
// looping the ends stop the index (and the buttons drawn under the touches grey out there);
// with looping it wraps around. Each Init adds a further subscription to the two touches; all
// of them are dropped when the selector goes away, so a touch never calls into a dead screen.
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_ItemSelection {
 public:
  UI_ItemSelection() = default;
  UI_ItemSelection(const UI_ItemSelection&) = delete;
  UI_ItemSelection& operator=(const UI_ItemSelection&) = delete;
  ~UI_ItemSelection();

  engine::Event<int> OnChangeItem;

  // Authored.
  engine::Ref<UI_Touch> nextButton;
  engine::Ref<UI_Touch> previousButton;
  engine::Ref<engine::ui::Button> nextButtonUI;      // optional
  engine::Ref<engine::ui::Button> previousButtonUI;  // optional

  bool loop = false;
  int currentID = 0;
  int itemCount = 0;

  void Init(int count, bool wrap, int startID);
  // Out of range: logs an error and keeps the index.
  void SelectItem(int id);
  // Sets the index without an event.
  void SetIndex(int id);

  void Next();
  void Previous();

 private:
  void RefreshButtons();
  std::vector<std::pair<engine::Ref<UI_Touch>, engine::Connection>> subscriptions_;
};

}  // namespace Korvel
