/*
 * Stateless helpers for display text and for choosing the nearest target. The search returns an id
 * rather than an index, so positions and ids must be parallel lists.
 */
#include "core/GlobalMethod.h"

#include <cstdint>
#include <limits>

#include "engine/log/Log.h"

namespace Korvel {

std::string GlobalMethod::ToUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

std::string GlobalMethod::DisplayCredit(int creditValue) {
  if (creditValue == 0) return "0";
  // Widened so that the lowest int keeps its magnitude.
  int64_t magnitude = creditValue < 0 ? -int64_t(creditValue) : int64_t(creditValue);
  std::string digits = std::to_string(magnitude);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 gets one with 6 left
    // and one with 3 left, giving 1,234,567. The test on i keeps 123 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return creditValue < 0 ? "-" + grouped : grouped;
}

int GlobalMethod::FindNearestPositionAndGetID(const engine::Vec3& origin, const std::vector<engine::Vec3>& positions,
                                              const std::vector<int>& ids) {
  if (positions.empty()) {
    engine::log::Error("WARNING! NO ELEMENT IN POSITIONS ARRAY");
    return 0;
  }
  float best = std::numeric_limits<float>::infinity();
  size_t bestIndex = 0;
  for (size_t i = 0; i < positions.size(); ++i) {
    float d = engine::math::Distance(origin, positions[i]);
    if (d < best) {
      best = d;
      bestIndex = i;
    }
  }
  // Reached when ids is the shorter list, such as index 3 with three ids. The 0 returned can also
  // be a real id, so only the log tells them apart.
  if (bestIndex >= ids.size()) {
    engine::log::Error("FindNearestPositionAndGetID: ", ids.size(), " ids for ", positions.size(),
                       " positions; no id for position ", bestIndex);
    return 0;
  }
  return ids[bestIndex];
}

}  // namespace Korvel
