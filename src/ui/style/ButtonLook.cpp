/*
 * Polls the button in LateUpdate and retints the face graphics only when its interactability
 * changes.
 */
#include "ui/style/ButtonLook.h"

#include "ui/style/Style.h"

namespace Korvel {

void ButtonLook::LateUpdate() {
  const engine::ui::Button* target = button.Get();
  if (!target) return;
  const Shown want = target->IsInteractable() ? Shown::Enabled : Shown::Disabled;
  // Unknown equals neither wanted state, so the first pass with a button always tints.
  if (want == shown_) return;
  shown_ = want;
  const engine::Vec4 tint = want == Shown::Disabled ? style::kDisabledFace : engine::Vec4(1);
  for (const auto& graphic : face)
    if (graphic) graphic->SetTint(tint);
}

}  // namespace Korvel
