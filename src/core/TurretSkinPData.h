#pragma once
// One turret skin of the catalog: its prices, its place in the shop, its name and the look of the
// turret's four parts. The catalog holds ids 0 to count - 1 at the matching positions (the shop
// record's entries are matched by position). Read-only at run time.
#include <string>

#include "core/CatalogNames.h"
#include "engine/math/Math.h"

namespace Korvel {

struct TurretSkinPData {
  int id = 0;
  int consumablePrice = 0;  // in fuel units; 0: not for sale in fuel units
  int price = 0;            // in credits
  int order = 0;            // place in the shop's browsing order
  std::string title;
  std::string description;
  // Picture names of the four parts' main textures.
  std::string cannonTexture;
  std::string protectionTexture;
  std::string pivotTexture;
  std::string baseTexture;
  engine::Vec4 protectionEmissiveColor{1, 1, 1, 1};
  CorporationName corporationName = CorporationName::CUE;

  int ID() const { return id; }
  int ConsumablePrice() const { return consumablePrice; }
  int Price() const { return price; }
  int Order() const { return order; }
  const std::string& Title() const { return title; }
  const std::string& Description() const { return description; }
  const std::string& CannonTexture() const { return cannonTexture; }
  const std::string& ProtectionTexture() const { return protectionTexture; }
  const std::string& PivotTexture() const { return pivotTexture; }
  const std::string& BaseTexture() const { return baseTexture; }
  const engine::Vec4& ProtectionEmissiveColor() const { return protectionEmissiveColor; }
  CorporationName _CorporationName() const { return corporationName; }
};

}  // namespace Korvel
