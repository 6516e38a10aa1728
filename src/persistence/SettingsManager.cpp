#include "persistence/SettingsManager.h"

#include "core/Singleton.h"
#include "persistence/DataSaver_JSON.h"
#include "services/AudioSettings.h"

namespace Korvel {

GameSettings SettingsManager::gameSettings;
engine::Ref<SettingsManager> SettingsManager::instance_;
const bool SettingsManager::reset_ = engine::Engine::RegisterClassReset([] {
  instance_.Reset();
  gameSettings = GameSettings();
});

void SettingsManager::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  if (std::optional<GameSettings> stored = DataSaver_JSON::LoadData<GameSettings>(settingsFileName))
    gameSettings = *stored;
  else
    GameSettingsInit();
  // The managers of this root take their volumes and switches when they start, after every
  // Awake of the root; the vibration switch is taken here.
  AudioSettings::Use(&gameSettings);
}

void SettingsManager::GameSettingsInit() {
  gameSettings = GameSettings();
  gameSettings.musicOn = true;
  gameSettings.soundOn = true;
  gameSettings.vibrationOn = false;
  gameSettings.musicVolume = 1;
  gameSettings.soundVolume = 1;
  gameSettings.initialized = true;
}

bool SettingsManager::Save() { return DataSaver_JSON::SaveData(gameSettings, settingsFileName); }

}  // namespace Korvel
