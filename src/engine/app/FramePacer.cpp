/*
 * Keeps the time the next frame is due and derives from it the wait or the go-ahead.
 */
#include "engine/app/FramePacer.h"

#include <algorithm>

namespace engine {

void FramePacer::BeginFrame(double now, int rate) {
  const double period = 1.0 / double(std::max(rate, 1));
  // With period 0.02 and next_ 1.00, now 1.01 gives 1.02, but now 1.03 gives 1.05.
  next_ = next_ < 0 || now - next_ > period ? now + period : next_ + period;
}

double FramePacer::SecondsToWait(double now) const { return next_ < 0 ? 0 : std::max(0.0, next_ - now); }

bool FramePacer::Due(double now, int rate) {
  const double period = 1.0 / double(std::max(rate, 1));
  if (next_ >= 0 && now < next_ - period / 4) return false;
  BeginFrame(now, rate);
  return true;
}

}  // namespace engine
