/*
 * Claims the single live catalog and tells whether the player's credits reach the price of at
 * least one priced skin, passing over empty entries.
 */
#include "economy/ShopDataManager.h"

#include "core/PlayerData.h"
#include "core/Singleton.h"

namespace Korvel {

engine::Ref<ShopDataManager> ShopDataManager::instance_;
const bool ShopDataManager::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void ShopDataManager::Awake() { ClaimSingleInstance(instance_, *this); }

bool ShopDataManager::CanPlayerBuySkin() const {
  for (const auto& skin : turretSkinDatas)
    if (skin && skin->price > 0 && PlayerData::current.credits >= skin->price) return true;
  return false;
}

}  // namespace Korvel
