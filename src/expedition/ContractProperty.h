#pragma once
// What the contract controller is authored with: per contract type the obstacle kinds its hangar
// accepts, and the points one caught obstacle of each kind is worth.
#include <vector>

#include "core/CatalogNames.h"
#include "core/PoolNames.h"

namespace Korvel {

struct ContractProperty {
  ContractType contractType = ContractType::CollectAsteroid;
  std::vector<ObstacleName> obstaclesToCollect;
  ContractType _ContractType() const { return contractType; }
};

struct ContractObstacleScore {
  struct ObstacleScore {
    ObstacleName obstacleName = ObstacleName::Ast_S1;
    int score = 0;
  };
  std::vector<ObstacleScore> obstacleScores;
};

}  // namespace Korvel
