#include "economy/Ads_Manager.h"

#include "engine/core/Engine.h"

namespace Korvel {

int Ads_Manager::banners_ = 0;
int Ads_Manager::videos_ = 0;
const bool Ads_Manager::reset_ = engine::Engine::RegisterClassReset([] { banners_ = videos_ = 0; });

}  // namespace Korvel
