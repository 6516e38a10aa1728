#pragma once
// The turret-skin catalog on the persistent root. The record upkeep sizes the player's shop record
// to it and copies the skins' ids; the shop screens and the turret read it.
#include <memory>
#include <vector>

#include "core/TurretSkinPData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class ShopDataManager : public engine::Component {
 public:
  ShopDataManager() { wantsFrameCalls_ = false; }
  static ShopDataManager* Instance() { return instance_.Get(); }

  // Authored: the catalog, skin i at position i.
  std::vector<std::shared_ptr<const TurretSkinPData>> turretSkinDatas;

  const std::vector<std::shared_ptr<const TurretSkinPData>>& TurretSkinDatas() const { return turretSkinDatas; }
  // The player's credits pay for some catalog skin, owned or not. A free skin (the one every
  // player has) does not count: with it, every player could always "buy" a skin.
  bool CanPlayerBuySkin() const;

  void Awake() override;

 private:
  static engine::Ref<ShopDataManager> instance_;
  static const bool reset_;
};

}  // namespace Korvel
