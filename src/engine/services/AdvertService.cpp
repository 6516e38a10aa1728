/*
 * Turns a ShowResult into its name, or "?" for a value outside the enum.
 */
#include "engine/services/AdvertService.h"

namespace engine {

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  return "?";
}

}  // namespace engine
