#pragma once
// One mission of the catalog: its waves, rewards, star thresholds, unlock conditions and what
// follows its victory. Read-only at run time.
#include <string>
#include <vector>

#include "core/LevelType.h"
#include "core/UnlockLevelData.h"
#include "core/WaveData.h"

namespace Korvel {

struct LevelData {
  int levelID = 0;  // also its index in the catalog and in the player's mission list
  int primeCredit = 0;
  int starsCredit = 0;
  int checkpointCredit = 0;
  std::vector<WaveData> waveDatas;
  std::string missionSprite;  // picture name
  float scoreRatio = 0;       // a percentage of the score paid as credits
  float firstStarPercentage = 1;
  float secondStarPercentage = 1;
  std::vector<UnlockLevelData> unlockLevelDatas;
  int levelScore = 0;  // prepared with the catalog: what all waves can yield
  bool hasCinematic = false;
  int cinematicID = 0;
  bool autoLoadLevel = false;
  LevelType autoLevelType = LevelType::Mission;
  int autoLevelId = 0;

  float ScoreRatio() const { return scoreRatio / 100.0f; }
  // "Mission 1" for levelID 0.
  std::string LevelName() const { return "Mission " + std::to_string(levelID + 1); }
};

}  // namespace Korvel
