#pragma once
// The dimming backdrop behind pop-up windows: fades in to its authored opacity in 0.5 s and out
// in 0.25 s, then switches its image off. A Display during a Hide's fade does not stop the Hide:
// both fades write and the Hide still switches the image off when its time is up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Korvel {

class UI_Background : public engine::Component {
 public:
  UI_Background() { wantsFrameCalls_ = false; }

  // Authored.
  bool isActiveOnStart = false;
  engine::Ref<engine::ui::Image> backgroundImage;

  float backgroundAlpha = 1;  // the image's authored opacity, read when created

  void Display();
  void Hide();

  void Awake() override;

 private:
  engine::Process HideProcess();
};

}  // namespace Korvel
