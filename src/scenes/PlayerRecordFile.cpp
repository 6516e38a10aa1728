#include "scenes/PlayerRecordFile.h"

#include "core/PlayerData.h"
#include "engine/log/Log.h"
#include "mission/GameController.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/GameData.h"

namespace Korvel {

void LoadPlayerRecord(const std::string& path) {
  DataSaver_BinaryFormatter::LoadResult result;
  if (auto record = DataSaver_BinaryFormatter::LoadData<PlayerData>(path, &result)) {
    PlayerData::current = *record;
    engine::log::Info("player record read from ", path, " (", record->credits, " credits)");
    return;
  }
  PlayerData::current = PlayerData{};
  if (result.status == DataSaver_BinaryFormatter::LoadStatus::Unreadable) {
    // The file may hold everything the player has won: the game plays on a fresh record in memory
    // and leaves the file alone (the saver refuses to write over it).
    GameData::ReportProgressProblem("YOUR PROGRESS CANNOT BE LOADED OR SAVED: " + result.error +
                                    ". The file is left as it is; nothing is saved until the game can read it.");
    return;
  }
  if (GameData::SavePlayerData(path)) engine::log::Info("new player record written to ", path);
}

bool PlayerRecordSaver::Save() {
  if (path.empty()) return false;
  return GameData::SavePlayerData(path);
}

void PlayerRecordSaver::Awake() {
  // After the mission controller has booked everything: the victory's rewards, the checkpoint
  // credits of a lost run, those of a run left from the pause window.
  GameController::OnLevelCompleted.Subscribe(this, [this](const std::string&, float, int) { Save(); });
  GameController::OnLevelFailed.Subscribe(this, [this](const std::string&, int) { Save(); });
  GameController::OnLevelQuit.Subscribe(this, [this](const std::string&, int) { Save(); });
}

}  // namespace Korvel
