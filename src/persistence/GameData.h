#pragma once
// The player's two binary records on disk: "GameData.gd" (PlayerData) and "Shop.data" (ShopUData)
// in the data folder. Load reads both (a missing or unreadable file gives a fresh record) and runs
// the record upkeep on them; Save raises OnBeforeSaveData, then writes both.
#include <filesystem>
#include <string>

#include "engine/core/Event.h"
#include "persistence/RecordCatalogs.h"

namespace Korvel {

class GameData {
 public:
  // In the data folder in use (it may change between runs of tests, so these are asked each time).
  static std::string playerDataPath();
  static std::string shopDataPath();

  // Raised at the start of every save: the last-session stamp and the contract waiting times are
  // brought up to date by its subscribers.
  static inline engine::Event<> OnBeforeSaveData;

  // "GAME SAVED !" once both files are written; false (each failure logged) when either was not.
  static bool Save();
  // Replaces PlayerData::current and ShopUData::current with the stored records (or fresh ones)
  // brought up to date with the catalogs; logs "GAME LOADED !".
  static void Load(const RecordCatalogs& catalogs);
  // Fresh records brought up to date with the catalogs; no file is read.
  static void LoadFresh(const RecordCatalogs& catalogs);

 private:
  static const bool reset_;
};

}  // namespace Korvel
