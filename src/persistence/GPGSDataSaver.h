#pragma once
// The cloud saved game "savedgame" on the game-services platform, opened for loading or saving
// (the longest play time wins a conflict). Dormant like the sign-in: nothing calls it, the
// loaded data is not used, and a save writes only the description ("Saved game at " and the
// local date and time) with no data block. A game that cannot be opened is ignored.
namespace Korvel::GPGS {

class GPGSDataSaver {
 public:
  enum class OpenFileActionType { Save = 0, Load = 1 };
  static constexpr const char* kSavedGameName = "savedgame";

  static void LoadData();
  static void SaveData();

 private:
  static void OpenSavedGame(OpenFileActionType action);
};

}  // namespace Korvel::GPGS
