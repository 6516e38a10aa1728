#pragma once
// One turret skin of the catalog: its prices, its place in the shop, its name and the look of the
// turret's four parts. The catalog holds ids 0 to count - 1 at the matching positions (the shop
// record's entries are matched by position). Read-only at run time.
#include <string>

#include "core/CatalogNames.h"
#include "engine/math/Math.h"

namespace Korvel {

struct TurretSkinPData {
  // How the skin's pictures are generated: two colours laid out in a pattern, glowing lines in the
  // protection's emissive colour, and how metallic and how smooth the surface looks. The four
  // texture names above name the generated pictures (one per part).
  struct Paint {
    engine::Vec4 primary{0.55f, 0.58f, 0.62f, 1};
    engine::Vec4 secondary{0.25f, 0.27f, 0.3f, 1};
    std::string pattern = "plain";  // one of kPaintPatterns
    float metallic = 0.3f;          // 0 painted, 1 bare metal
    float smoothness = 0.4f;        // 0 rough, 1 polished
    int emissiveLines = 2;          // glowing lines across the protection part
  };
  // The patterns a paint can use.
  static constexpr const char* kPaintPatterns[] = {"plain",  "stripes", "chevrons", "hexes", "camo",    "checker",
                                                   "plates", "veins",   "dots",     "bands", "brushed", "circuit"};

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
  Paint paint;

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
