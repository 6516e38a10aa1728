/*
 * Holds a group's alpha and decides from the parent chain whether an object may be interacted
 * with.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float a) {
  a = math::Clamp01(a);
  if (a == alpha_) return;
  alpha_ = a;
  ++version_;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      // A disabled group is skipped entirely, so its ignoreParentGroups does not end the walk
      // either.
      if (!g->isActiveAndEnabled()) continue;
      if (!g->interactable()) return false;
      if (g->ignoreParentGroups()) return true;
    }
  }
  return true;
}

}  // namespace engine::ui
