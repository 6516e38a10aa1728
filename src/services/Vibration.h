#pragma once
// The device's vibration, as the game asks for it: only while the player has it switched on.
// The settings screen copies the settings' vibration switch into isOn when it starts and
// whenever the player changes it; until then it is off (the first-start setting).
#include <cstdint>

namespace Korvel {

class Vibration {
 public:
  static inline bool isOn = false;

  // Asks the platform's vibrator for `milliseconds` of vibration when isOn; otherwise nothing.
  static void Vibrate(int64_t milliseconds);

 private:
  static const bool reset_;
};

}  // namespace Korvel
