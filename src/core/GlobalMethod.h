#pragma once
// Small helpers shared by many screens and weapons.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace Korvel {

class GlobalMethod {
 public:
  // A credit amount as shown to the player: "0", or grouped by thousands with commas as the
  // en-US "N0" format does ("1,500", "-1,500").
  static std::string DisplayCredit(int creditValue);
  // The text in capitals (letters a to z; other characters stay as they are).
  static std::string ToUpper(std::string text);

  // The entry of ids at the index of the position nearest to origin; the earliest wins a tie.
  // No positions: logs an error and gives 0.
  static int FindNearestPositionAndGetID(const engine::Vec3& origin, const std::vector<engine::Vec3>& positions,
                                         const std::vector<int>& ids);
};

}  // namespace Korvel
