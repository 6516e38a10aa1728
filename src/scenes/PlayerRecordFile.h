#pragma once
// The player's record on disk for a played session: read once at the start, written again when
// a mission ends (won, lost or left), when the application goes to the background or comes back,
// and when it quits. Writing at a mission's end keeps what the mission booked (credits, stars,
// unlocks) when the window is simply closed, which desktop and browser players do.
#include <string>

#include "engine/core/Component.h"

namespace Korvel {

// Reads the record at `path` into PlayerData::current. A missing or damaged file (logged; a
// damaged one is kept aside) gives a fresh record, written at once so the path is known to work.
// A file that cannot be read at all (permission, I/O error) gives a fresh record in memory only:
// the file is left as it is, saves to it are refused this session, and the player is told
// (GameData::ProgressProblem).
void LoadPlayerRecord(const std::string& path);

class PlayerRecordSaver : public engine::Component {
 public:
  PlayerRecordSaver() { wantsFrameCalls_ = false; }

  std::string path;  // authored; empty saves nothing

  // Writes PlayerData::current to `path` through GameData::SavePlayerData (the before-save event
  // first). False (logged, and the player told) when it cannot.
  bool Save();

  void Awake() override;
  void OnApplicationPause(bool) override { Save(); }
  void OnApplicationQuit() override { Save(); }
};

}  // namespace Korvel
