/*
 * Carries out skin purchases and equips against two sources: the catalog gives prices and titles,
 * the shop record says what is owned and worn. Both buy methods make their checks first, then take
 * the payment, queue the notice and let RecordPurchase mark, equip and save. That order matters,
 * because RecordPurchase relies on the entry having been found. Skins are matched by id in both
 * sources, not by position.
 */
#include "economy/ShopManager.h"

#include <cstdint>

#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "core/TurretSkinPData.h"
#include "economy/GameFeedback.h"
#include "economy/ShopDataManager.h"
#include "engine/log/Log.h"
#include "persistence/DataManager.h"

namespace Korvel {

// Defined for the side effect of its initializer, which registers the clearing of listeners at a
// class reset.
const bool ShopManager::reset_ = engine::Engine::RegisterClassReset([] { OnSpendItem.Clear(); });

bool ShopManager::IsPlayerConsumableSufficient(int price) const {
  // Holding exactly the price is enough: 3 units against a price of 3 leaves 0. The 64-bit
  // subtraction keeps a large negative price from overflowing an int.
  return ShopUData::current && int64_t(ShopUData::current->fuelUnit) - price >= 0;
}

bool ShopManager::ConsumeFuelUnit(int amount, const std::string& context) {
  if (!IsPlayerConsumableSufficient(amount)) {
    engine::log::Error("CANNOT USE CONSUMABLE -> CONSUMABLES COUNT UNSUFFICIENT ! -> TODO: CHECK BEFORE");
    return false;
  }
  ShopUData::current->fuelUnit -= amount;
  // Raised after the deduction, so listeners that read the record see the reduced count.
  OnSpendItem.Invoke(context, float(amount));
  return true;
}

const TurretSkinPData* ShopManager::Skin(int skinID) {
  const ShopDataManager* shop = ShopDataManager::Instance();
  if (shop)
    for (const auto& skin : shop->TurretSkinDatas())
      if (skin && skin->id == skinID) return skin.get();
  engine::log::Error("SHOP: THERE IS NO SKIN ", skinID, " IN THE CATALOG");
  return nullptr;
}

int ShopManager::EntryOf(int skinID) {
  if (!ShopUData::current) return -1;
  const auto& entries = ShopUData::current->turretSkins;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].id == skinID) return int(i);
  return -1;
}

bool ShopManager::IsSkinPurchased(int skinID) const {
  const int entry = EntryOf(skinID);
  return entry >= 0 && ShopUData::current->turretSkins[size_t(entry)].purchased;
}

bool ShopManager::IsSkinEquipped(int skinID) const {
  return ShopUData::current && ShopUData::current->turretSkinIDSelected == skinID;
}

// Searches the catalog itself rather than through Skin, so asking about an unknown id answers
// false without logging an error.
bool ShopManager::CanAffordWithCredits(int skinID) const {
  const ShopDataManager* shop = ShopDataManager::Instance();
  if (shop)
    for (const auto& skin : shop->TurretSkinDatas())
      if (skin && skin->id == skinID) return PlayerData::current.credits >= skin->price;
  return false;
}

ShopManager::Purchase ShopManager::BuySkinWithCredits(int skinID) {
  const TurretSkinPData* skin = Skin(skinID);
  // Skin has already logged a missing catalog skin, so only the missing record entry is logged
  // here. A missing shop record also ends here, since EntryOf then gives -1.
  if (!skin || EntryOf(skinID) < 0) {
    if (skin) engine::log::Error("SHOP: THE SHOP RECORD HAS NO ENTRY FOR SKIN ", skinID);
    return Purchase::UnknownSkin;
  }
  if (IsSkinPurchased(skinID)) {
    engine::log::Error("ERROR: ITEM ALREADY PURCHASED");
    return Purchase::AlreadyPurchased;
  }
  if (PlayerData::current.credits < skin->price) {
    engine::log::Error("ERROR: UNSUFFICIENT CREDITS");
    return Purchase::Unaffordable;
  }
  PlayerData::current.credits -= skin->price;
  // The notice carries the price as a negative amount: a skin costing 500 is booked as -500.
  GameFeedback::AddFeedback(skin->title + " PAINT UNLOCKED", -skin->price);
  RecordPurchase(*skin);
  return Purchase::Bought;
}

ShopManager::Purchase ShopManager::BuySkinWithFuelUnit(int skinID) {
  const TurretSkinPData* skin = Skin(skinID);
  if (!skin || EntryOf(skinID) < 0) {
    if (skin) engine::log::Error("SHOP: THE SHOP RECORD HAS NO ENTRY FOR SKIN ", skinID);
    return Purchase::UnknownSkin;
  }
  if (IsSkinPurchased(skinID)) {
    engine::log::Error("ERROR: ITEM ALREADY PURCHASED");
    return Purchase::AlreadyPurchased;
  }
  // The premium edition sells nothing for fuel units; a price of 0 means not for sale in them
  // (otherwise every such skin would be free).
  const GlobalData* global = GlobalData::Instance();
  if ((global && global->GameData().premiumVersion) || skin->consumablePrice <= 0) {
    engine::log::Error("SHOP: SKIN ", skinID, " IS NOT FOR SALE IN FUEL UNITS");
    return Purchase::NotForSale;
  }
  // This both checks and spends, so it has to come after every other refusal; otherwise units
  // would be gone for a purchase that is then turned down.
  if (!ConsumeFuelUnit(skin->consumablePrice, kSkinContext)) return Purchase::Unaffordable;
  GameFeedback::AddFeedback(skin->title + " PAINT UNLOCKED");
  RecordPurchase(*skin);
  return Purchase::Bought;
}

bool ShopManager::EquipSkin(int skinID) {
  if (!IsSkinPurchased(skinID)) {
    engine::log::Warning("SHOP: SKIN ", skinID, " IS NOT OWNED AND CANNOT BE EQUIPPED");
    return false;
  }
  // A purchased skin implies a shop record, so the pointer can be used here. Equipping the skin
  // already worn succeeds without another save.
  if (ShopUData::current->turretSkinIDSelected == skinID) return true;
  ShopUData::current->turretSkinIDSelected = skinID;
  Save();
  return true;
}

void ShopManager::RecordPurchase(const TurretSkinPData& skin) {
  // Needs a skin with an entry in the record: a -1 from EntryOf would turn into a huge index. Both
  // buy methods check this before they take payment.
  ShopUData::current->turretSkins[size_t(EntryOf(skin.id))].purchased = true;
  ShopUData::current->turretSkinIDSelected = skin.id;
  Save();
}

void ShopManager::Save() {
  // Without a data manager the change stays in memory, and the purchase or equip still reports
  // success.
  if (DataManager* data = DataManager::instance()) data->SaveData();
}

}  // namespace Korvel
