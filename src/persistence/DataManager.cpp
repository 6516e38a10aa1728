/*
 * Guards the stored records with one flag: loading sets it, and saving is refused until then.
 * Pause and quit events both end in the same save, so they share that guard.
 */
#include "persistence/DataManager.h"

#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "persistence/GameData.h"
#include "persistence/SettingsManager.h"

namespace Korvel {

bool DataManager::gameLoaded = false;
engine::Ref<DataManager> DataManager::instance_;
const bool DataManager::reset_ = engine::Engine::RegisterClassReset([] {
  instance_.Reset();
  gameLoaded = false;
});

void DataManager::Awake() { ClaimSingleInstance(instance_, *this); }

void DataManager::LoadData() {
  if (gameLoaded) return;
  GameData::Load(catalogs ? catalogs() : RecordCatalogs());
  gameLoaded = true;
}

bool DataManager::SaveData() {
  if (!gameLoaded) return false;
  bool saved = GameData::Save();
  // Save() stands before the && so that the settings are written even when the records failed.
  if (SettingsManager* settings = SettingsManager::instance()) saved = settings->Save() && saved;
  return saved;
}

void DataManager::OnApplicationPause(bool) {
  engine::log::Info("SAVE ONLY ON MOBILE");
  SaveData();
}

void DataManager::OnApplicationQuit() { SaveData(); }

}  // namespace Korvel
