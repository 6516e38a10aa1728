/*
 * Holds the pointer to the live settings record and falls back to a built-in record while none is
 * installed. Handlers subscribed to the events are dropped on a class reset.
 */
#include "services/AudioSettings.h"

#include "engine/core/Engine.h"
#include "services/Vibration.h"

namespace Korvel {

GameSettings* AudioSettings::installed_ = nullptr;
GameSettings AudioSettings::standIn_ = AudioSettings::FirstStart();
const bool AudioSettings::reset_ = engine::Engine::RegisterClassReset([] {
  installed_ = nullptr;
  standIn_ = FirstStart();
  ToggleMusicEvent.Clear();
  ToggleSoundEvent.Clear();
  MusicVolumeEvent.Clear();
  SoundVolumeEvent.Clear();
});

GameSettings AudioSettings::FirstStart() {
  GameSettings s;
  s.initialized = true;
  s.musicOn = true;
  s.soundOn = true;
  s.vibrationOn = false;
  s.musicVolume = 1;
  s.soundVolume = 1;
  return s;
}

GameSettings& AudioSettings::Current() { return installed_ ? *installed_ : standIn_; }

void AudioSettings::Use(GameSettings* record) {
  installed_ = record;
  Vibration::isOn = Current().vibrationOn;
}

}  // namespace Korvel
