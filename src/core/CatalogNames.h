#pragma once
// Keys of the corporation and contract-type catalogs; stored in catalogs and player records.
#include "core/EnumText.h"

namespace Korvel {

enum class CorporationName { Exploria = 0, Tekforce = 1, Velmora = 2, CUE = 3 };

enum class ContractType { CollectAsteroid = 0, CollectCrystal = 1, FindProbe = 2, DestroyProbe = 3, ClearSector = 4 };

template <>
struct EnumNames<CorporationName> {
  static constexpr std::array<const char*, 4> names{"Exploria", "Tekforce", "Velmora", "CUE"};
};
template <>
struct EnumNames<ContractType> {
  static constexpr std::array<const char*, 5> names{"CollectAsteroid", "CollectCrystal", "FindProbe", "DestroyProbe",
                                                    "ClearSector"};
};

}  // namespace Korvel
