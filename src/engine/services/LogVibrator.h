#pragma once
// LogVibrator: for machines without a motor (desktop, headless): each vibration is a log line,
// and the last one is kept for tests.
#include "engine/services/Vibrator.h"

namespace engine {

class LogVibrator final : public Vibrator {
 public:
  void Vibrate(int64_t milliseconds) override;
  int64_t lastMilliseconds() const { return last_; }
  int count() const { return count_; }

 private:
  int64_t last_ = 0;
  int count_ = 0;
};

}  // namespace engine
