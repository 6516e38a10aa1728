#pragma once
// Fuel units and the turret skins owned and worn. Stored as "Shop.data"; the field order below is
// the order of the stored members.
#include <cstdint>
#include <optional>

#include "engine/collections/List.h"

namespace Korvel {

class ShopUData {
 public:
  struct TurretSkinUData {
    int32_t id = 0;
    bool purchased = false;
    friend bool operator==(const TurretSkinUData&, const TurretSkinUData&) = default;
  };

  // No record until the first load; code that runs before it must not touch it.
  static std::optional<ShopUData> current;
  // Back to no record, as at start-up; run by every new engine.
  static void ResetClassValues();

  ShopUData() = default;

  int32_t fuelUnit = 0;
  engine::List<TurretSkinUData> turretSkins;
  int32_t turretSkinIDSelected = 0;
  bool hasOpenShop = false;

  friend bool operator==(const ShopUData&, const ShopUData&) = default;
};

}  // namespace Korvel
