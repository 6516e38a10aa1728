#include "persistence/GameData.h"

#include "core/PlayerData.h"
#include "engine/app/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "persistence/DataSaver_BinaryFormatter.h"

namespace Korvel {
namespace {
std::string& Problem() {
  static std::string text;
  return text;
}
// A failed save's text, to clear it once a save works again (a refused load's text stays).
bool& ProblemIsASave() {
  static bool is = false;
  return is;
}
}  // namespace

engine::Event<> GameData::OnBeforeSaveData;
[[maybe_unused]] const bool kGameDataReset = engine::Engine::RegisterClassReset(&GameData::ResetClassValues);

void GameData::ResetClassValues() {
  OnBeforeSaveData.Clear();
  Problem().clear();
  ProblemIsASave() = false;
}

std::string GameData::playerDataPath() { return (engine::app::DataFolder() / "GameData.gd").string(); }

bool GameData::SavePlayerData(const std::string& path) {
  // A file that could not be read at the start is not written over (the saver refuses and logs
  // it); the player was told then.
  const bool refused = DataSaver_BinaryFormatter::IsKeptUntouched(path);
  if (!refused) OnBeforeSaveData.Invoke();
  std::string error;
  if (DataSaver_BinaryFormatter::SaveData(PlayerData::current, path, &error)) {
    engine::log::Info("GAME SAVED !");
    if (ProblemIsASave()) {
      Problem().clear();
      ProblemIsASave() = false;
      engine::log::Info("the progress is saved again");
    }
    return true;
  }
  if (!refused) {
    ReportProgressProblem("YOUR PROGRESS CANNOT BE SAVED: " + error);
    ProblemIsASave() = true;
  }
  return false;
}

void GameData::ReportProgressProblem(const std::string& text) {
  if (text == Problem()) return;
  Problem() = text;
  ProblemIsASave() = false;
  engine::log::Error(text);
}

const std::string& GameData::ProgressProblem() { return Problem(); }

}  // namespace Korvel
