#pragma once
// One expedition of the catalog: its endless list of waves (each with the credits its period
// pays), the contracts offered on it grouped by corporation, and what unlocks it. Read-only at
// run time but for StartTime. (The player's record of it is PlayerData::ExpeditionData, at the
// same index.)
#include <memory>
#include <string>
#include <vector>

#include "core/ContractData.h"
#include "core/EnumText.h"
#include "core/UnlockLevelData.h"
#include "core/WaveData.h"
#include "engine/time/DateTime.h"

namespace Korvel {

struct ExpeditionData {
  enum class WaveDifficulty { Easy = 0, Medium = 1, Hard = 2, Impossible = 3 };  // a label only

  struct ExpeditionWave {
    WaveDifficulty difficulty = WaveDifficulty::Easy;
    WaveData wave;
    int credits = 0;  // paid each time this wave's period ends
  };

  int id = 0;  // index in the catalog and in the player's expedition list
  std::string title = "Expedition Alpha";
  int succeedWaveCount = 1;  // waves to survive for 100 %; the endless part restarts there
  std::vector<ExpeditionWave> waves;
  std::vector<std::shared_ptr<const ContractData>> contracts;
  std::string expeditionIcon;  // picture name
  std::vector<UnlockLevelData> unlockLevelDatas;
  bool inDevelopment = false;  // shown as not yet available

  // Run time only, never authored or stored: the moment from which the player's stored
  // contractTime runs down. Set for every expedition when the records are loaded and at every
  // save, so it is always set before it is read.
  mutable engine::DateTime StartTime;
};

template <>
struct EnumNames<ExpeditionData::WaveDifficulty> {
  static constexpr std::array<const char*, 4> names{"Easy", "Medium", "Hard", "Impossible"};
};

}  // namespace Korvel
