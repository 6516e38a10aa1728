#pragma once
// The shared look of a button that cannot be pressed (a launch while its contract waits, say):
// its plate takes the greyed colour of the button's colour block (see style::PlateButton) and
// its face (the icon, the caption, the frame) is tinted dim, for as long as the button is not
// interactable, its own flag or a group above it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Korvel {

class ButtonLook : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::ui::Button> button;
  std::vector<engine::Ref<engine::ui::Graphic>> face;

  // Whether the face shows the disabled look now.
  bool ShowsDisabled() const { return shown_ == Shown::Disabled; }

  void LateUpdate() override;

 private:
  enum class Shown { Unknown, Enabled, Disabled };
  Shown shown_ = Shown::Unknown;
};

}  // namespace Korvel
