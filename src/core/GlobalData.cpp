/*
 * Indexes the authored catalogs by key once, when the component awakes, and answers later lookups
 * from those maps. The maps hold pointers to the catalogs' records, so the catalogs must stay
 * loaded and unchanged while this object is in use. The three contract getters share one search,
 * which logs a missing type, and each then supplies its own empty result.
 */
#include "core/GlobalData.h"

#include "core/CatalogLookup.h"
#include "core/GameClock.h"
#include "core/PlayerData.h"
#include "engine/log/Log.h"

namespace Korvel {

namespace {
// The getters return references, so their fallbacks need to live as long as the program; a local
// empty value would dangle.
const GamePData kNoGameData;
const ContractsData kNoContracts;
const std::vector<ObstacleName> kNoObstacles;
}  // namespace

void GlobalData::Awake() {
  Singleton<GlobalData>::Awake();
  // A losing copy stops here, before it can subscribe a second save hook.
  if (!IsInstance()) return;
  if (onBeforeSaveData) onBeforeSaveData->Subscribe(this, [this] { OnSaveData(); });
  // A null catalog is skipped, but a build that returns false ends the set-up and leaves the later
  // maps empty. If the contracts fail, for example, GetObstacleSize logs an error and gives 1 for
  // every kind.
  if (corporationsData && !BuildCatalogLookup(
                              corporationsData->corporationDatas, [](auto& r) { return r.corporationName; },
                              corporationsDataDic_, "CorporationsData"))
    return;
  if (contractsData &&
      !BuildCatalogLookup(
          contractsData->contractDatas, [](auto& r) { return r.contractType; }, contractsDataDic_, "ContractsData"))
    return;
  if (obstaclesData)
    BuildCatalogLookup(
        obstaclesData->obstacleDatas, [](auto& r) { return r.obstacleName; }, obstaclesDataDic_, "ObstaclesData");
}

const GamePData& GlobalData::GameData() const { return gameData ? *gameData : kNoGameData; }
const ContractsData& GlobalData::ContractsData() const { return contractsData ? *contractsData : kNoContracts; }

const ContractsData::ContractData* GlobalData::FindContract(ContractType type) const {
  auto it = contractsDataDic_.find(type);
  if (it != contractsDataDic_.end()) return it->second;
  engine::log::Error("ContractsData has no entry for the contract type ", EnumName(type));
  return nullptr;
}

std::string GlobalData::GetContractSprite(ContractType type) const {
  const auto* c = FindContract(type);
  return c ? c->contractSprite : std::string();
}

std::string GlobalData::GetContractDescription(ContractType type) const {
  const auto* c = FindContract(type);
  return c ? c->description : std::string();
}

const std::vector<ObstacleName>& GlobalData::GetObstaclesToAdd(ContractType type) const {
  const auto* c = FindContract(type);
  return c ? c->obstaclesToAdd : kNoObstacles;
}

float GlobalData::GetObstacleSize(ObstacleName name) const {
  auto it = obstaclesDataDic_.find(name);
  if (it != obstaclesDataDic_.end()) return it->second->obstacleSize;
  engine::log::Error("WARNING: OBSTACLE SIZE NOT DEFINED FOR : ", EnumName(name));
  return 1;
}

// Summed afresh from the live record on each call: missions with 3, 2 and 0 stars give 5, no
// missions give 0.
int GlobalData::GetTotalPlayerStars() {
  int total = 0;
  for (const auto& level : PlayerData::current.levelDatas) total += level.stars;
  return total;
}

void GlobalData::OnSaveData() { PlayerData::current.lastSessionTime = GameClock::Now(); }

}  // namespace Korvel
