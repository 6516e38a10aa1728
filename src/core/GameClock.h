#pragma once
// The local wall-clock time the game reads for its waiting times and its session stamp. It is the
// machine's clock, moved by an offset that tests (and tools) set: an hour on, a day back. The
// offset lives in the process, not in an engine: a test that quits and starts the game again
// keeps it until it resets it.
#include <cstdint>

#include "engine/time/DateTime.h"

namespace Korvel {

class GameClock {
 public:
  // The machine's local time plus the offset.
  static engine::DateTime Now();
  // Moves the clock on by `seconds` (back when negative), on top of earlier moves.
  static void Advance(int64_t seconds) { offsetSeconds_ += seconds; }
  // Back to the machine's clock.
  static void Reset() { offsetSeconds_ = 0; }
  static int64_t OffsetSeconds() { return offsetSeconds_; }

 private:
  // A plain integer, so the clock can be read during static initialisation.
  static inline int64_t offsetSeconds_ = 0;
};

}  // namespace Korvel
