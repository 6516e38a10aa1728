#pragma once
// The audio preferences the music and sound managers follow: the live settings record and the
// settings screen's four change events.
//
// The record belongs to the settings manager, which installs it with Use() once it has loaded
// the settings file; until then (and in tests) a record with the first-start values stands in:
// music and sound on at full volume, vibration off. The settings screen changes the record and
// then raises the matching event; the managers apply the change at once.
#include "core/GameSettings.h"
#include "engine/core/Event.h"

namespace Korvel {

class AudioSettings {
 public:
  // The record in use: the installed one, or the first-start stand-in.
  static GameSettings& Current();
  // Installs the settings manager's record (null goes back to the stand-in) and takes its
  // vibration switch, as the settings screen does when it starts. The record must outlive its
  // use, which the persistent settings manager's does.
  static void Use(GameSettings* record);
  static GameSettings FirstStart();

  static inline engine::Event<bool> ToggleMusicEvent;
  static inline engine::Event<bool> ToggleSoundEvent;
  static inline engine::Event<float> MusicVolumeEvent;
  static inline engine::Event<float> SoundVolumeEvent;

 private:
  static GameSettings* installed_;
  static GameSettings standIn_;
  static const bool reset_;
};

}  // namespace Korvel
