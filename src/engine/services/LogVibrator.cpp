/*
 * Logs each positive duration and keeps the last one and a count; a refused duration changes
 * neither.
 */
#include "engine/services/LogVibrator.h"

#include "engine/log/Log.h"

namespace engine {

void LogVibrator::Vibrate(int64_t milliseconds) {
  if (milliseconds <= 0) {
    log::Warning("vibrate: ", milliseconds, " ms is not a duration; nothing done");
    return;
  }
  last_ = milliseconds;
  ++count_;
  log::Info("vibrate ", milliseconds, " ms");
}

}  // namespace engine
