#pragma once
// A click sound on a button: plays when its touch control is pressed, but only while the button
// is enabled and interactable (a greyed-out button stays quiet). The touch control and the
// button default to the ones on the same object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "services/SoundType.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class AudioButton : public engine::Component {
 public:
  AudioButton() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ui::Button> button;
  engine::Ref<UI_Touch> uiTouch;
  SoundType soundType = SoundType::Small;

  const std::string& soundName() const { return soundName_; }

  void Awake() override;

 private:
  void PlayAudio();
  std::string soundName_;
};

}  // namespace Korvel
