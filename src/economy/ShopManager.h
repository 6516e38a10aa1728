#pragma once
// The shop's account on the persistent root: fuel units (checked and spent) and the purchases and
// equipping of turret skins that the customization screen asks for.
//
// A purchase or an equip is written to disk at once through the data manager (when one lives and
// the records are loaded): a bought skin is the player's even if the game is killed right after.
// A refused request logs why and changes nothing, in memory or on disk.
#include <string>

#include "core/Singleton.h"
#include "engine/core/Event.h"

namespace Korvel {

struct TurretSkinPData;

class ShopManager : public Singleton<ShopManager> {
 public:
  enum class Purchase {
    Bought,
    AlreadyPurchased,  // "ERROR: ITEM ALREADY PURCHASED"
    Unaffordable,      // too few credits or fuel units
    NotForSale,        // no fuel-unit price, or fuel units in the premium edition
    UnknownSkin,       // no such skin in the catalog or the shop record, or no shop record yet
  };

  ShopManager() { wantsFrameCalls_ = false; }

  // Raised after fuel units were spent: the spending context and the amount.
  static inline engine::Event<const std::string&, float> OnSpendItem;

  // The context of a skin bought with fuel units.
  static constexpr const char* kSkinContext = "Shop: Skin";

  // fuelUnit - price >= 0 (false without a shop record).
  bool IsPlayerConsumableSufficient(int price) const;
  // Spends fuel units and raises OnSpendItem; refused (logged, nothing spent) when too few are
  // held. True when spent.
  bool ConsumeFuelUnit(int amount, const std::string& context);

  // The skin with this id: bought (its entry of the shop record), equipped (turretSkinIDSelected).
  bool IsSkinPurchased(int skinID) const;
  bool IsSkinEquipped(int skinID) const;
  // True when the player's credits reach the skin's credit price.
  bool CanAffordWithCredits(int skinID) const;

  // Buys the skin for its credit price, queues its notice and equips it.
  Purchase BuySkinWithCredits(int skinID);
  // Buys the skin for its fuel-unit price (outside the premium edition), queues its notice and
  // equips it.
  Purchase BuySkinWithFuelUnit(int skinID);
  // Wears a bought skin; false (nothing changes) for one not bought or unknown.
  bool EquipSkin(int skinID);

 private:
  // The catalog's skin with this id, or null with an error logged.
  static const TurretSkinPData* Skin(int skinID);
  // The shop record's entry index for this id, or -1.
  static int EntryOf(int skinID);
  void RecordPurchase(const TurretSkinPData& skin);
  static void Save();

  static const bool reset_;
};

}  // namespace Korvel
