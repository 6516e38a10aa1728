#pragma once
// The player's record on disk for a played session: read once at the start, written again when
// a mission ends (won, lost or left), when the application goes to the background or comes back,
// and when it quits. Writing at a mission's end keeps what the mission booked (credits, stars,
// unlocks) when the window is simply closed, which desktop and browser players do.
#include <string>

#include "engine/core/Component.h"

namespace Korvel {

// Reads the record at `path` into PlayerData::current; a missing or unreadable file (logged)
// gives a fresh record, written at once so the path is known to work.
void LoadPlayerRecord(const std::string& path);

class PlayerRecordSaver : public engine::Component {
 public:
  PlayerRecordSaver() { wantsFrameCalls_ = false; }

  std::string path;  // authored; empty saves nothing

  // Writes PlayerData::current to `path`. False (logged by the writer) when it cannot.
  bool Save();

  void Awake() override;
  void OnApplicationPause(bool) override { Save(); }
  void OnApplicationQuit() override { Save(); }
};

}  // namespace Korvel
