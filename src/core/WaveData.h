#pragma once
// One wave: its obstacle groups in launch order and the score they can yield.
#include <vector>

#include "core/ObstacleProperty.h"

namespace Korvel {

struct WaveData {
  std::vector<ObstacleProperty> obstacles;
  int waveScore = 0;  // prepared with the catalog
};

}  // namespace Korvel
