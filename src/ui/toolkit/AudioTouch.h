#pragma once
// A click sound on a touch control: AudioTouch plays on every press; AudioTouchWithButton only
// while its button is interactable and enabled. The touch control and the button default to
// the ones on the same object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "services/SoundType.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class AudioTouch : public engine::Component {
 public:
  AudioTouch() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<UI_Touch> uiTouch;
  SoundType soundType = SoundType::Small;

  const std::string& soundName() const { return soundName_; }

  void Awake() override;

 protected:
  virtual bool MayPlay() const { return true; }

 private:
  std::string soundName_;
};

class AudioTouchWithButton : public AudioTouch {
 public:
  engine::Ref<engine::ui::Button> button;  // authored

  void Awake() override;

 protected:
  bool MayPlay() const override { return button && button->interactable() && button->enabled(); }
};

}  // namespace Korvel
