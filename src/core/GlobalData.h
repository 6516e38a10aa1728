#pragma once
// The global catalog holder: game settings, obstacles, corporations and contract types, with
// lookups by key. The lookups hand out the catalogs' own records.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ContractsData.h"
#include "core/CorporationsData.h"
#include "core/GamePData.h"
#include "core/ObstaclesData.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"

namespace Korvel {

class GlobalData : public Singleton<GlobalData> {
 public:
  GlobalData() { wantsFrameCalls_ = false; }

  // Authored (set before the object awakes).
  std::shared_ptr<const Korvel::GamePData> gameData;
  std::shared_ptr<const Korvel::CorporationsData> corporationsData;
  std::shared_ptr<const Korvel::ContractsData> contractsData;
  std::shared_ptr<const Korvel::ObstaclesData> obstaclesData;
  engine::Vec4 succeedColor{0.25f, 0.9f, 0.45f, 1};
  engine::Vec4 failColor{0.95f, 0.3f, 0.25f, 1};
  // The event raised before every save (GameData::OnBeforeSaveData, on the persistence floor
  // above this one), handed in by the scene assembly; OnSaveData subscribes to it on creation.
  engine::Event<>* onBeforeSaveData = nullptr;

  const Korvel::GamePData& GameData() const;
  const Korvel::ContractsData& ContractsData() const;
  const engine::Vec4& SucceedColor() const { return succeedColor; }
  const engine::Vec4& FailColor() const { return failColor; }
  const std::map<CorporationName, const CorporationsData::CorporationData*>& CorporationsDataDic() const {
    return corporationsDataDic_;
  }
  const std::map<ContractType, const Korvel::ContractsData::ContractData*>& contractsDataDic() const {
    return contractsDataDic_;
  }
  const std::map<ObstacleName, const ObstaclesData::ObstacleData*>& obstaclesDataDic() const {
    return obstaclesDataDic_;
  }

  // Contract-type lookups. A type missing from the catalog is an authoring error: logged, and
  // an empty value is returned.
  std::string GetContractSprite(ContractType type) const;
  std::string GetContractDescription(ContractType type) const;
  const std::vector<ObstacleName>& GetObstaclesToAdd(ContractType type) const;
  // The kind's width; 1 (with an error line) for a kind the catalog lacks.
  float GetObstacleSize(ObstacleName name) const;

  // The player's stars over all missions.
  static int GetTotalPlayerStars();
  // Save hook, run just before the player's records are written: stamps the session time (the
  // contracts' waiting times are aged from it after the next load).
  void OnSaveData();

  void Awake() override;

 private:
  const Korvel::ContractsData::ContractData* FindContract(ContractType type) const;

  std::map<CorporationName, const CorporationsData::CorporationData*> corporationsDataDic_;
  std::map<ContractType, const Korvel::ContractsData::ContractData*> contractsDataDic_;
  std::map<ObstacleName, const ObstaclesData::ObstacleData*> obstaclesDataDic_;
};

}  // namespace Korvel
