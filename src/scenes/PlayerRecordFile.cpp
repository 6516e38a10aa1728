#include "scenes/PlayerRecordFile.h"

#include "core/PlayerData.h"
#include "engine/log/Log.h"
#include "mission/GameController.h"
#include "persistence/DataSaver_BinaryFormatter.h"

namespace Korvel {

void LoadPlayerRecord(const std::string& path) {
  if (auto record = DataSaver_BinaryFormatter::LoadData<PlayerData>(path)) {
    PlayerData::current = *record;
    engine::log::Info("player record read from ", path, " (", record->credits, " credits)");
    return;
  }
  PlayerData::current = PlayerData{};
  if (DataSaver_BinaryFormatter::SaveData(PlayerData::current, path))
    engine::log::Info("new player record written to ", path);
}

bool PlayerRecordSaver::Save() {
  if (path.empty()) return false;
  return DataSaver_BinaryFormatter::SaveData(PlayerData::current, path);
}

void PlayerRecordSaver::Awake() {
  // After the mission controller has booked everything: the victory's rewards, the checkpoint
  // credits of a lost run, those of a run left from the pause window.
  GameController::OnLevelCompleted.Subscribe(this, [this](const std::string&, float, int) { Save(); });
  GameController::OnLevelFailed.Subscribe(this, [this](const std::string&, int) { Save(); });
  GameController::OnLevelQuit.Subscribe(this, [this](const std::string&, int) { Save(); });
}

}  // namespace Korvel
