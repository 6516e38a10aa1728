#pragma once
// The kind of level an unlock condition or an automatic follow-up refers to.
#include "core/EnumText.h"

namespace Korvel {

enum class LevelType { Mission = 0, Expedition = 1 };

template <>
struct EnumNames<LevelType> {
  static constexpr std::array<const char*, 2> names{"Mission", "Expedition"};
};

}  // namespace Korvel
