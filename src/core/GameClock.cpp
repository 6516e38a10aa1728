/*
 * Shifts the machine's time by the stored offset, converted to ticks, and keeps its kind.
 */
#include "core/GameClock.h"

namespace Korvel {

engine::DateTime GameClock::Now() {
  const engine::DateTime now = engine::DateTime::Now();
  if (offsetSeconds_ == 0) return now;
  return engine::DateTime::FromTicks(now.Ticks() + offsetSeconds_ * engine::DateTime::kTicksPerSecond, now.GetKind());
}

}  // namespace Korvel
