#include "core/ShopUData.h"

#include "engine/core/Engine.h"

namespace Korvel {

std::optional<ShopUData> ShopUData::current;

// Every new engine (each test) starts from the start-up state.
[[maybe_unused]] const bool kResetRegistered = engine::Engine::RegisterClassReset(&ShopUData::ResetClassValues);

void ShopUData::ResetClassValues() { current.reset(); }

}  // namespace Korvel
