#pragma once
// Holds the player's settings (music, sound, vibration) for the whole run, on the persistent root.
// When created it reads the settings file ("data/GameSettings.txt" in the data folder); a missing
// or unreadable file gives the first-start settings (music and sound on at full volume, vibration
// off), which are written at the next save. The record is the one the music and sound managers
// and the vibration follow: it is installed as the live audio settings when it is read.
#include <string>

#include "core/GameSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class SettingsManager : public engine::Component {
 public:
  SettingsManager() { wantsFrameCalls_ = false; }
  static SettingsManager* instance() { return instance_.Get(); }

  // The live settings record.
  static GameSettings gameSettings;

  // Authored: the settings file's base name (in the folder "data", with ".txt").
  std::string settingsFileName = "GameSettings";

  // Writes gameSettings to the settings file. False (logged) when it cannot.
  bool Save();

  void Awake() override;

 private:
  void GameSettingsInit();

  static engine::Ref<SettingsManager> instance_;
  static const bool reset_;
};

}  // namespace Korvel
