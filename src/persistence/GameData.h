#pragma once
// The player's record on disk as the game uses it: the event raised before every save, the save
// itself, and what the player is told when the progress cannot be kept.
#include <string>

#include "engine/core/Event.h"

namespace Korvel {

class GameData {
 public:
  // Raised at the start of every save, before anything is written (GlobalData stamps the
  // session time on it). Not raised when the save is refused (see DataSaver_BinaryFormatter).
  static engine::Event<> OnBeforeSaveData;

  // The data folder's "GameData.gd".
  static std::string playerDataPath();

  // Raises OnBeforeSaveData, then writes PlayerData::current to `path`; logs "GAME SAVED !".
  // When it cannot, the player is told why (once for each new reason) and false is returned.
  static bool SavePlayerData(const std::string& path);

  // Tells the player that their progress cannot be loaded or saved: an error line in the log
  // (which shows on stderr too), and the text the menu shows. Repeating the current text does
  // nothing.
  static void ReportProgressProblem(const std::string& text);
  // The text the player was last told; empty when the progress is kept as it should be.
  static const std::string& ProgressProblem();

  static void ResetClassValues();
};

}  // namespace Korvel
