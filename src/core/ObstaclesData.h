#pragma once
// The obstacle catalog: per obstacle kind, its width and how it is turned when it spawns.
#include <vector>

#include "core/PoolNames.h"

namespace Korvel {

struct ObstaclesData {
  enum class RotationType { FullRandom = 0, RandomYOnly = 1, NoRandom = 2 };

  struct ObstacleData {
    ObstacleName obstacleName = ObstacleName::Ast_S1;
    RotationType rotationType = RotationType::FullRandom;
    float obstacleSize = 0;
  };

  std::vector<ObstacleData> obstacleDatas;
};

template <>
struct EnumNames<ObstaclesData::RotationType> {
  static constexpr std::array<const char*, 3> names{"FullRandom", "RandomYOnly", "NoRandom"};
};

}  // namespace Korvel
