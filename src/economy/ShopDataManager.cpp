#include "economy/ShopDataManager.h"

#include "core/Singleton.h"

namespace Korvel {

engine::Ref<ShopDataManager> ShopDataManager::instance_;
const bool ShopDataManager::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void ShopDataManager::Awake() { ClaimSingleInstance(instance_, *this); }

}  // namespace Korvel
