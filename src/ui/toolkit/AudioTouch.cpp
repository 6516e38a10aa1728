/*
 * The press handler asks the virtual MayPlay on every press, so the subclass only supplies the
 * condition and looks up its button before running the base Awake.
 */
#include "ui/toolkit/AudioTouch.h"

#include "engine/core/GameObject.h"
#include "services/SoundManager.h"

namespace Korvel {

void AudioTouch::Awake() {
  if (!uiTouch) uiTouch = gameObject().GetComponent<UI_Touch>();
  soundName_ = TouchSoundName(soundType);
  if (uiTouch)
    uiTouch->TouchEvent.Subscribe(this, [this] {
      if (MayPlay()) SoundManager::PlaySound(soundName_);
    });
}

void AudioTouchWithButton::Awake() {
  if (!button) button = gameObject().GetComponent<engine::ui::Button>();
  AudioTouch::Awake();
}

}  // namespace Korvel
