/*
 * Pointer events only set flags here, and no event changes a colour directly. Update works out the
 * state afresh on each call from those flags, the interactable check and the UI system's
 * selection, then moves the target's tint towards that state's colour. A change to any of these,
 * or to the colours themselves, therefore shows without being announced.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Selectable::Awake() {
  if (!target_) target_ = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

// The order of the tests is the priority: a held control that is also selected shows Pressed, and
// a disabled one shows Disabled whatever the pointer does.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (UISystem* s = UISystem::Find(); s && s->selected() == &gameObject()) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Vec4 Selectable::StateColor(SelectionState s) const {
  Vec4 c = colors_.normalColor;
  switch (s) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
  }
  return c * colors_.colorMultiplier;
}

void Selectable::OnWidgetEnable() { snap_ = true; }

void Selectable::Update() {
  Graphic* g = target_.Get();
  if (!g) return;
  const Vec4 want = StateColor(currentSelectionState());
  if (snap_) {  // the first look after enabling is shown at once
    snap_ = false;
    fadeFrom_ = fadeTo_ = want;
    fadeElapsed_ = colors_.fadeDuration;
  } else if (want != fadeTo_) {
    // A new fade starts from the tint on display, so one interrupted halfway turns back without a
    // jump.
    fadeFrom_ = g->tint();
    fadeTo_ = want;
    fadeElapsed_ = 0;
  }
  fadeElapsed_ += GameTime().unscaledDeltaTime;
  // With a fadeDuration of 0.1, 0.05 seconds gives t = 0.5; a duration of zero skips the division
  // and shows the target colour at once.
  float t = colors_.fadeDuration > 0 ? math::Clamp01(fadeElapsed_ / colors_.fadeDuration) : 1;
  g->SetTint(math::Lerp(fadeFrom_, fadeTo_, t));
}

void Selectable::OnPointerEnter(PointerEventData&) { isPointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { isPointerInside_ = false; }
void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) isPointerDown_ = true;
}
// Clears without asking IsInteractable, so a control disabled while held does not come back
// pressed.
void Selectable::OnPointerUp(PointerEventData&) { isPointerDown_ = false; }

}  // namespace engine::ui
