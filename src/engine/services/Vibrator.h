#pragma once
// Vibrator: the device's vibration motor.
#include <cstdint>

namespace engine {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void Vibrate(int64_t milliseconds) = 0;
};

}  // namespace engine
