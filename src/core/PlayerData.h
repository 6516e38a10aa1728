#pragma once
// The player's progress: missions, achievements, expeditions, corporations, credits and name.
// Stored as "GameData.gd"; the field order below is the order of the stored members.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/collections/List.h"
#include "engine/time/DateTime.h"

namespace Korvel {

class PlayerData {
 public:
  struct PlayerLevelData {
    bool unlocked = false;
    bool completed = false;
    int32_t highScore = 0;
    int32_t stars = 0;
    friend bool operator==(const PlayerLevelData&, const PlayerLevelData&) = default;
  };

  struct AchievementData {
    int32_t id = 0;  // never assigned: entries match achievements by position
    float progress = 0;
    bool unlocked = false;
    friend bool operator==(const AchievementData&, const AchievementData&) = default;
  };

  struct ExpeditionData {
    int32_t id = 0;  // never assigned: entries match expeditions by position
    bool unlocked = false;
    float bestTime = 0;
    float scorePercentage = 0;
    int32_t contractTime = 0;
    int32_t contractId = 0;
    friend bool operator==(const ExpeditionData&, const ExpeditionData&) = default;
  };

  struct CorporationData {
    int32_t corporationPoints = 0;
    friend bool operator==(const CorporationData&, const CorporationData&) = default;
  };

  // The live record. Loading replaces it; nobody keeps a reference to it across a load.
  static PlayerData current;
  // Back to a fresh record, as at start-up; run by every new engine.
  static void ResetClassValues();

  PlayerData();

  bool dataInitialized = false;
  bool isRegistered = false;
  bool firstLaunch = true;
  std::optional<std::string> playerName = std::string("Gunner Alpha");  // a stored record may hold none
  int32_t credits = 0;
  int32_t version = 0;
  engine::DateTime lastSessionTime;  // local time; the construction moment by default
  engine::List<PlayerLevelData> levelDatas;
  engine::List<AchievementData> achievementDatas;
  engine::List<ExpeditionData> expeditionDatas;
  engine::List<CorporationData> corporationDatas;

  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace Korvel
