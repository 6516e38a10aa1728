#include "core/PlayerData.h"

#include "core/GameClock.h"
#include "engine/core/Engine.h"

namespace Korvel {

PlayerData PlayerData::current;

// Every new engine (each test) starts from the start-up state.
[[maybe_unused]] const bool kResetRegistered = engine::Engine::RegisterClassReset(&PlayerData::ResetClassValues);

void PlayerData::ResetClassValues() { current = PlayerData(); }

PlayerData::PlayerData() : lastSessionTime(GameClock::Now()) {}

}  // namespace Korvel
