/*
 * Awake fills in missing references, resolves the sound name once and subscribes PlayAudio to the
 * touch event, so changing soundType after Awake does not alter what is played.
 */
#include "ui/toolkit/AudioButton.h"

#include "engine/core/GameObject.h"
#include "services/SoundManager.h"

namespace Korvel {

void AudioButton::Awake() {
  if (!uiTouch) uiTouch = gameObject().GetComponent<UI_Touch>();
  if (!button) button = gameObject().GetComponent<engine::ui::Button>();
  soundName_ = TouchSoundName(soundType);
  if (uiTouch) uiTouch->TouchEvent.Subscribe(this, [this] { PlayAudio(); });
}

void AudioButton::PlayAudio() {
  if (button && button->enabled() && button->interactable()) SoundManager::PlaySound(soundName_);
}

}  // namespace Korvel
