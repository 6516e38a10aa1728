#pragma once
// The contract-type catalog: per contract type its description, picture and the obstacle kinds an
// expedition must add to its waves; plus the waiting time between two contracts.
#include <string>
#include <vector>

#include "core/CatalogNames.h"
#include "core/PoolNames.h"

namespace Korvel {

struct ContractsData {
  struct ContractData {
    ContractType contractType = ContractType::CollectAsteroid;
    std::string description;
    std::string contractSprite;  // picture name
    std::vector<ObstacleName> obstaclesToAdd;
  };

  int contractWaitDuration = 7200;  // seconds
  std::vector<ContractData> contractDatas;
};

}  // namespace Korvel
