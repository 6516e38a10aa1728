/*
 * Passes vibration requests to the platform's vibrator while isOn is set, and registers the reset
 * that clears isOn.
 */
#include "services/Vibration.h"

#include "engine/core/Engine.h"
#include "engine/services/PlatformServices.h"

namespace Korvel {

const bool Vibration::reset_ = engine::Engine::RegisterClassReset([] { isOn = false; });

void Vibration::Vibrate(int64_t milliseconds) {
  if (isOn) engine::PlatformServices::Get().vibrator().Vibrate(milliseconds);
}

}  // namespace Korvel
