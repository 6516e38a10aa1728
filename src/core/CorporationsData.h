#pragma once
// The corporation catalog. A corporation's id is the index of its entry in the player's list.
#include <string>
#include <vector>

#include "core/CatalogNames.h"
#include "engine/math/Math.h"

namespace Korvel {

struct CorporationsData {
  struct CorporationData {
    CorporationName corporationName = CorporationName::CUE;
    int id = 0;
    std::string title;
    std::string corporationSprite;  // picture name
    engine::Vec4 corporationColor{1, 1, 1, 1};
    int maxCP = 10;
  };

  std::vector<CorporationData> corporationDatas;
};

}  // namespace Korvel
