#pragma once
// The four click sounds of touch controls.
#include <string>

namespace Korvel {

enum class SoundType { Small = 0, Medium = 1, Big = 2, Confirm = 3 };

inline std::string TouchSoundName(SoundType type) {
  switch (type) {
    case SoundType::Small: return "touch_small";
    case SoundType::Medium: return "touch_medium";
    case SoundType::Big: return "touch_big";
    case SoundType::Confirm: return "touch_confirm";
  }
  return "touch_small";
}

}  // namespace Korvel
