/*
 * Registers ResetProgress as a class reset for the static progress.
 */
#include "expedition/ContractProgress.h"

#include "engine/core/Engine.h"

namespace Korvel {

const bool ContractProgress::reset_ = engine::Engine::RegisterClassReset([] { ResetProgress(); });

}  // namespace Korvel
