#pragma once
// What the record upkeep reads of the catalogs, gathered from the live managers by the scene
// assembly when the records are loaded (the level and expedition managers sit on floors above
// this one), or made by hand in tests.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "core/LevelData.h"

namespace Korvel {

struct RecordCatalogs {
  std::vector<std::shared_ptr<const LevelData>> levelDatas;  // the mission catalog, index = levelID
  size_t achievementCount = 0;
  size_t expeditionCount = 0;
  size_t corporationCount = 0;
  std::vector<int> turretSkinIds;  // the skin catalog's ids, in catalog order
  int playerDataVersion = 0;
  // Ages the stored contract waiting times by the time away (the expedition manager's); run once
  // the expedition list has the catalog's length. May be empty.
  std::function<void()> loadExpeditionContractsTime;
};

}  // namespace Korvel
