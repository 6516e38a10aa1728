#include "persistence/GameData.h"

#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "engine/app/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/DataUpdate.h"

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

// The record at `path`, or a fresh one when there is none to read. An unreadable file is reported
// to the player: it is left alone and the saver refuses to write over it.
template <class T>
T LoadClassData(const std::string& path) {
  DataSaver_BinaryFormatter::LoadResult result;
  if (std::optional<T> stored = DataSaver_BinaryFormatter::LoadData<T>(path, &result)) return std::move(*stored);
  if (result.status == DataSaver_BinaryFormatter::LoadStatus::Unreadable)
    GameData::ReportProgressProblem("YOUR PROGRESS CANNOT BE LOADED OR SAVED: " + result.error +
                                    ". The file is left as it is; nothing is saved to it until the game can read it.");
  return T();
}

// One record's write. `failure` takes the first failure of a save to tell the player; a refusal
// (the file was unreadable at the start) was told then.
template <class T>
bool SaveRecord(const T& record, const std::string& path, std::string& failure) {
  const bool refused = DataSaver_BinaryFormatter::IsKeptUntouched(path);
  std::string error;
  if (DataSaver_BinaryFormatter::SaveData(record, path, &error)) return true;
  if (!refused && failure.empty()) failure = error;
  return false;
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
std::string GameData::shopDataPath() { return (engine::app::DataFolder() / "Shop.data").string(); }

bool GameData::Save() {
  const std::string player = playerDataPath(), shop = shopDataPath();
  if (!DataSaver_BinaryFormatter::IsKeptUntouched(player) || !DataSaver_BinaryFormatter::IsKeptUntouched(shop))
    OnBeforeSaveData.Invoke();
  std::string failure;
  const bool playerSaved = SaveRecord(PlayerData::current, player, failure);
  const bool shopSaved = ShopUData::current && SaveRecord(*ShopUData::current, shop, failure);
  if (!failure.empty()) {
    // The first file's reason (both usually share it: a full disk, a folder that cannot be
    // written), told once for as long as it stays the same.
    ReportProgressProblem("YOUR PROGRESS CANNOT BE SAVED: " + failure);
    ProblemIsASave() = true;
  }
  if (!playerSaved || !shopSaved) return false;
  // Said only when it is true: a failed write has logged its own error.
  engine::log::Info("GAME SAVED !");
  if (ProblemIsASave()) {
    Problem().clear();
    ProblemIsASave() = false;
    engine::log::Info("the progress is saved again");
  }
  return true;
}

void GameData::Load(const RecordCatalogs& catalogs) {
  PlayerData::current = LoadClassData<PlayerData>(playerDataPath());
  DataUpdate::Update(PlayerData::current, catalogs);
  ShopUData::current = LoadClassData<ShopUData>(shopDataPath());
  DataUpdate::Update(*ShopUData::current, catalogs);
  engine::log::Info("GAME LOADED !");
}

void GameData::LoadFresh(const RecordCatalogs& catalogs) {
  PlayerData::current = PlayerData();
  DataUpdate::Update(PlayerData::current, catalogs);
  ShopUData::current = ShopUData();
  DataUpdate::Update(*ShopUData::current, catalogs);
}

void GameData::ReportProgressProblem(const std::string& text) {
  if (text == Problem()) return;
  Problem() = text;
  ProblemIsASave() = false;
  engine::log::Error(text);
}

const std::string& GameData::ProgressProblem() { return Problem(); }

}  // namespace Korvel
