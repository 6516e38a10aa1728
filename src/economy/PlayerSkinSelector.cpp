/*
 * Plays the authored steps in order as one process started on the first frame, handing each skin
 * to PlayerSkin::SetSkin.
 */
#include "economy/PlayerSkinSelector.h"

#include "economy/ShopDataManager.h"
#include "engine/log/Log.h"

namespace Korvel {

void PlayerSkinSelector::Start() { StartProcess(StepsProcess()); }

engine::Process PlayerSkinSelector::StepsProcess() {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step step = steps[i];
    co_await engine::Wait(step.Delay());
    // Looked up after each wait, since the catalog may have changed during it. A missing catalog
    // counts as 0 skins, so the step is logged and skipped while the sequence goes on.
    const ShopDataManager* shop = ShopDataManager::Instance();
    const size_t count = shop ? shop->TurretSkinDatas().size() : 0;
    if (step.SkinID() < 0 || size_t(step.SkinID()) >= count) {
      engine::log::Error("PlayerSkinSelector: step ", i, " names skin ", step.SkinID(), ", which the catalog of ",
                         count, " skins does not hold");
      continue;
    }
    if (PlayerSkin* skin = playerSkin.Get()) skin->SetSkin(*shop->TurretSkinDatas()[size_t(step.SkinID())]);
  }
}

}  // namespace Korvel
