#pragma once
// Everything read from the content folder: the catalogs the managers are given when the scenes
// are assembled, and the kill scores of the obstacle kinds that the mission scores come from.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AccessGateSettings.h"
#include "core/AchievementData.h"
#include "core/ContractsData.h"
#include "core/CorporationsData.h"
#include "core/ExpeditionData.h"
#include "core/GamePData.h"
#include "core/LevelData.h"
#include "core/ObstaclesData.h"
#include "core/TurretSkinPData.h"

namespace Korvel {

// The points an obstacle kind is worth; the obstacle templates take their score from here.
struct ObstacleScoreData {
  int score = 0;                           // killed
  int forceDisableScore = 0;               // left the play area unhurt
  std::optional<ObstacleName> debrisName;  // a kind that breaks into this debris set when killed
  int debrisPieces = 0;                    // a debris set: its number of pieces, each worth `score`
};

struct Content {
  std::shared_ptr<GamePData> gamePData = std::make_shared<GamePData>();
  std::shared_ptr<ObstaclesData> obstaclesData = std::make_shared<ObstaclesData>();
  std::shared_ptr<CorporationsData> corporationsData = std::make_shared<CorporationsData>();
  std::shared_ptr<ContractsData> contractsData = std::make_shared<ContractsData>();
  std::map<ObstacleName, ObstacleScoreData> obstacleScores;
  // The mission catalog, index = levelID, and the file (relative to the folder) each came from.
  std::vector<std::shared_ptr<LevelData>> levelDatas;
  std::vector<std::string> missionFiles;
  // The achievement catalog (index = id), the expedition catalog (index = id) with its contracts,
  // and the turret-skin catalog (index = id).
  std::vector<std::shared_ptr<AchievementData>> achievementDatas;
  std::vector<std::shared_ptr<ExpeditionData>> expeditionDatas;
  std::vector<std::shared_ptr<TurretSkinPData>> turretSkinDatas;
  // The launch gate's password, as a salted hash.
  std::shared_ptr<AccessGateSettings> gateSettings = std::make_shared<AccessGateSettings>();
};

}  // namespace Korvel
