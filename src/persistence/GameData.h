#pragma once
// The player's two binary records on disk: "GameData.gd" (PlayerData) and "Shop.data" (ShopUData)
// in the data folder. Load reads both and runs the record upkeep on them; Save raises
// OnBeforeSaveData, then writes both. And what the player is told when the progress cannot be kept.
//
// A missing file gives a fresh record; a damaged one (read, but not the record) is kept aside and
// gives a fresh record. A file that cannot be read at all (permission denied, an I/O error, a
// folder in its place) may hold the player's progress: it is left exactly as it is, the game plays
// on a fresh record in memory, every save to that file is refused for the rest of the session,
// and the player is told (ProgressProblem: the log, stderr, the menu, the exit code).
#include <string>

#include "engine/core/Event.h"
#include "persistence/RecordCatalogs.h"

namespace Korvel {

class GameData {
 public:
  // Raised at the start of every save, before anything is written (GlobalData stamps the session
  // time on it, the expedition manager ages the contract waiting times). Not raised when both
  // files are refused (see DataSaver_BinaryFormatter).
  static engine::Event<> OnBeforeSaveData;

  // In the data folder in use (it may change between runs of tests, so these are asked each time).
  static std::string playerDataPath();
  static std::string shopDataPath();

  // Writes both records; "GAME SAVED !" once both are written. When a file cannot be written the
  // player is told why (once for each new reason) and false is returned.
  static bool Save();
  // Replaces PlayerData::current and ShopUData::current with the stored records (or fresh ones)
  // brought up to date with the catalogs; logs "GAME LOADED !".
  static void Load(const RecordCatalogs& catalogs);
  // Fresh records brought up to date with the catalogs; no file is read.
  static void LoadFresh(const RecordCatalogs& catalogs);

  // Tells the player that their progress cannot be loaded or saved: an error line in the log
  // (which shows on stderr too), and the text the menu shows. Repeating the current text does
  // nothing.
  static void ReportProgressProblem(const std::string& text);
  // The text the player was last told; empty when the progress is kept as it should be.
  static const std::string& ProgressProblem();

  static void ResetClassValues();
};

}  // namespace Korvel
