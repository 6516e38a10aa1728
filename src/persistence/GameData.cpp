#include "persistence/GameData.h"

#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "engine/app/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/DataUpdate.h"

namespace Korvel {

const bool GameData::reset_ = engine::Engine::RegisterClassReset([] { OnBeforeSaveData.Clear(); });

std::string GameData::playerDataPath() { return (engine::app::DataFolder() / "GameData.gd").string(); }
std::string GameData::shopDataPath() { return (engine::app::DataFolder() / "Shop.data").string(); }

namespace {
template <class T>
T LoadClassData(const std::string& path) {
  if (std::optional<T> stored = DataSaver_BinaryFormatter::LoadData<T>(path)) return std::move(*stored);
  return T();
}
}  // namespace

bool GameData::Save() {
  OnBeforeSaveData.Invoke();
  const bool player = DataSaver_BinaryFormatter::SaveData(PlayerData::current, playerDataPath());
  const bool shop = ShopUData::current && DataSaver_BinaryFormatter::SaveData(*ShopUData::current, shopDataPath());
  // Said only when it is true: a failed write has logged its own error.
  if (player && shop) engine::log::Info("GAME SAVED !");
  return player && shop;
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

}  // namespace Korvel
