#pragma once
// One unlock condition of a mission or an expedition: another level completed, optionally with a
// total number of stars held.
#include "core/LevelType.h"

namespace Korvel {

struct UnlockLevelData {
  enum class UnlockType { Complete = 0, Stars = 1 };

  LevelType levelType = LevelType::Mission;
  int levelId = 0;
  UnlockType unlockType = UnlockType::Complete;
  int stars = 0;
};

template <>
struct EnumNames<UnlockLevelData::UnlockType> {
  static constexpr std::array<const char*, 2> names{"Complete", "Stars"};
};

}  // namespace Korvel
