/*
 * Reports changes in a widget's presence to the UISystem before the subclass hook runs; with no
 * system found, the report is dropped.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/UISystem.h"

namespace engine::ui {

void UIBehaviour::MarkTreeChanged() {
  if (UISystem* s = UISystem::Find()) s->MarkTreeChanged();
}

void UIBehaviour::OnEnable() {
  MarkTreeChanged();
  OnWidgetEnable();
}

void UIBehaviour::OnDisable() {
  MarkTreeChanged();
  OnWidgetDisable();
}

void UIBehaviour::OnDestroy() { MarkTreeChanged(); }

}  // namespace engine::ui
