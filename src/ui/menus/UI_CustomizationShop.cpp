/*
 * Runs the turret-skin shop, from previewing a skin to buying and wearing it. Start collects the
 * catalog by id and connects the controls, then waits for the shop record before showing the worn
 * skin. The selector reports a place in the shop order, which ShowByOrder turns into an id for
 * ShowSkin. ShowSkin sets currentID_ and redraws the panel, and Equip and the two buying methods
 * act on currentID_, so they apply to the skin last shown. Opening and closing the shop both
 * return to the equipped skin, which ends a preview that was not bought.
 */
#include "ui/menus/UI_CustomizationShop.h"

#include <string>

#include "core/GlobalData.h"
#include "core/GlobalMethod.h"
#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "core/TurretSkinPData.h"
#include "economy/ShopDataManager.h"
#include "economy/ShopManager.h"
#include "engine/log/Log.h"
#include "engine/ui/UIResources.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/style/Style.h"

namespace Korvel {

namespace {

void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
// For a reference to a component: switches the whole object it sits on, and does nothing when the
// reference is empty.
template <class T>
void Show(const engine::Ref<T>& part, bool on) {
  if (T* p = part.Get()) Show(&p->gameObject(), on);
}
// Preferred over the template for references to an object itself, which is switched directly.
void Show(const engine::Ref<engine::GameObject>& object, bool on) { Show(object.Get(), on); }

}  // namespace

void UI_CustomizationShop::Start() {
  // The map holds plain pointers to skins the shop data manager owns, so they must not outlive its
  // catalog. Empty entries are left out here, which lets the later loops use each skin unchecked.
  if (const ShopDataManager* shop = ShopDataManager::Instance())
    for (const auto& skin : shop->TurretSkinDatas())
      if (skin) turretSkins_[skin->id] = skin.get();

  turretSkinSelection.Init(int(turretSkins_.size()), false, 0);
  turretSkinSelection.OnChangeItem.Subscribe(this, [this](int index) { ShowByOrder(index); });

  if (equipButton) equipButton->TouchEvent.Subscribe(this, [this] { Equip(); });
  if (infoButton)
    infoButton->TouchEvent.Subscribe(this, [this] {
      if (infoWindow) infoWindow->Open();
    });
  if (creditsBuyButton) creditsBuyButton->TouchEvent.Subscribe(this, [this] { BuyWithCredits(); });
  // In the premium version the fuel-unit button is hidden and gets no handler; ShowSkin leaves it
  // alone there too, so it is not brought back.
  if (Premium())
    Show(consumableBuyButton, false);
  else if (consumableBuyButton)
    consumableBuyButton->TouchEvent.Subscribe(this, [this] { BuyWithFuelUnits(); });

  if (turretSkinInfoText) turretSkinInfoText->SetText("[EQUIPPED]");
  StartProcess(WaitForShopRecord());
}

// Checks once a frame until the shop record exists, since both calls below return without doing
// anything while it is missing.
engine::Process UI_CustomizationShop::WaitForShopRecord() {
  while (!ShopUData::current) co_await engine::NextFrame();
  ShowEquippedSkin();
  RefreshShopButton();
}

// Without global data the game counts as not premium.
bool UI_CustomizationShop::Premium() {
  const GlobalData* global = GlobalData::Instance();
  return global && global->GameData().premiumVersion;
}

const TurretSkinPData* UI_CustomizationShop::Find(int id) const {
  auto it = turretSkins_.find(id);
  return it == turretSkins_.end() ? nullptr : it->second;
}

void UI_CustomizationShop::RefreshShopButton() {
  if (!shopButtonAnim || !ShopUData::current) return;
  const ShopManager* shop = ShopManager::Instance();
  // Two reasons light the button: the shop has not been opened yet, or a skin not yet bought is
  // within reach. A price equal to the credits counts, so 500 credits light it for a skin at 500.
  bool highlight = !ShopUData::current->hasOpenShop;
  for (const auto& [id, skin] : turretSkins_)
    if (!highlight && shop && !shop->IsSkinPurchased(id) && skin->price <= PlayerData::current.credits)
      highlight = true;
  shopButtonAnim->SetBool("Highlight", highlight);
}

void UI_CustomizationShop::ShowEquippedSkin() {
  if (!ShopUData::current) return;
  ShowSkin(ShopUData::current->turretSkinIDSelected);
}

// The selector's index is matched to the skin's order, not its id: with skin 7 at order 1 and skin
// 9 at order 0, index 0 shows skin 9. Every index the selector can give therefore needs a skin
// with that order.
void UI_CustomizationShop::ShowByOrder(int order) {
  for (const auto& [id, skin] : turretSkins_)
    if (skin->order == order) return ShowSkin(id);
  engine::log::Error("UI_CustomizationShop: NO SKIN AT PLACE ", order, " OF THE SHOP ORDER");
}

void UI_CustomizationShop::ShowSkin(int id) {
  const TurretSkinPData* skin = Find(id);
  // An unknown id leaves the previous skin on screen and in currentID_, so the buttons still act
  // on what is shown.
  if (!skin) {
    engine::log::Error("UI_CustomizationShop: THERE IS NO SKIN ", id, " IN THE CATALOG");
    return;
  }
  currentID_ = id;
  if (playerSkin) playerSkin->SetSkin(*skin);

  // The skin's corporation: its colour on the title, its emblem beside it.
  engine::Vec4 color = style::CorporationAccent(int(skin->corporationName));
  std::string emblem;
  if (const GlobalData* global = GlobalData::Instance()) {
    const auto& corporations = global->CorporationsDataDic();
    // The corporation's own colour replaces the style accent, which stays in use when there is no
    // record for it.
    if (auto it = corporations.find(skin->corporationName); it != corporations.end() && it->second) {
      color = it->second->corporationColor;
      emblem = it->second->corporationSprite;
    }
  }
  if (titleText) {
    titleText->SetText(skin->title);
    titleText->SetColor(color);
  }
  if (infoTitleText) infoTitleText->SetText(skin->title);
  if (infoDescriptionText) infoDescriptionText->SetText(skin->description);
  if (corporationImage) {
    if (!emblem.empty()) corporationImage->SetSprite(engine::ui::UIResources::Get().FindSprite(emblem));
    corporationImage->SetColor(color);
  }

  const ShopManager* shop = ShopManager::Instance();
  const bool bought = shop && shop->IsSkinPurchased(id);
  const bool equipped = shop && shop->IsSkinEquipped(id);
  // These conditions show one part at a time: the label when equipped, the equip button when
  // bought but not worn, the price otherwise. Without a shop manager both flags are false, so the
  // price shows.
  Show(turretSkinInfoText, equipped);
  Show(equipButton, !equipped && bought);
  Show(priceContainer, !equipped && !bought);
  if (bought) return;

  if (creditsPriceText) {
    creditsPriceText->SetText(GlobalMethod::DisplayCredit(skin->price));
    creditsPriceText->SetColor(PlayerData::current.credits < skin->price ? priceCannotPurchaseColor
                                                                         : priceCanPurchaseColor);
  }
  // A fuel-unit price of 0 hides the button, leaving credits as the way to buy.
  if (!Premium()) Show(consumableBuyButton, skin->consumablePrice > 0);
  if (consumablePriceText) {
    consumablePriceText->SetText(std::to_string(skin->consumablePrice));
    // The fuel-unit price reads like the credit price: red while the player holds too few.
    const bool enough = shop && shop->IsPlayerConsumableSufficient(skin->consumablePrice);
    consumablePriceText->SetColor(enough ? priceCanPurchaseColor : priceCannotPurchaseColor);
  }
}

void UI_CustomizationShop::OpenShop() {
  open_ = true;
  // Must come before the selector is set: it makes currentID_ the equipped skin, whose order the
  // next line reads.
  ShowEquippedSkin();
  if (const TurretSkinPData* skin = Find(currentID_)) turretSkinSelection.SetIndex(skin->order);
  if (turretSkinPanelAnim) turretSkinPanelAnim->SetBool("Open", true);
  // Noted in the shop record, so RefreshShopButton no longer lights the button merely because the
  // shop is unvisited.
  if (ShopUData::current) ShopUData::current->hasOpenShop = true;
  // Put out at once, even if a skin is still within reach; the next RefreshShopButton may light it
  // again.
  if (shopButtonAnim) shopButtonAnim->SetBool("Highlight", false);
}

void UI_CustomizationShop::CloseShop() {
  open_ = false;
  ShowEquippedSkin();
  if (turretSkinPanelAnim) turretSkinPanelAnim->SetBool("Open", false);
  if (infoWindow) infoWindow->Close();
}

void UI_CustomizationShop::Equip() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop || !shop->IsSkinPurchased(currentID_)) return;
  // The label and button change only once the skin is really equipped. The price needs no change,
  // as ShowSkin hides it for a bought skin.
  if (!shop->EquipSkin(currentID_)) return;
  Show(turretSkinInfoText, true);
  Show(equipButton, false);
}

void UI_CustomizationShop::BuyWithCredits() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) {
    engine::log::Error("UI_CustomizationShop: NO SHOP MANAGER; NOTHING CAN BE BOUGHT");
    return;
  }
  // Any other result leaves the panel and the credits display as they were.
  if (shop->BuySkinWithCredits(currentID_) != ShopManager::Purchase::Bought) return;
  if (UI_MainMenu* menu = UI_MainMenu::Instance()) menu->DisplayPlayerCredits();
  ShowSkin(currentID_);  // bought and equipped with it: shown again, now as worn
}

void UI_CustomizationShop::BuyWithFuelUnits() {
  if (Premium()) return;
  ShopManager* shop = ShopManager::Instance();
  const TurretSkinPData* skin = Find(currentID_);
  if (!shop || !skin) {
    engine::log::Error("UI_CustomizationShop: NO SHOP MANAGER OR NO SKIN ", currentID_, "; NOTHING CAN BE BOUGHT");
    return;
  }
  // Checked ahead of the purchase so that the log can say how many units the skin needs.
  if (!shop->IsPlayerConsumableSufficient(skin->consumablePrice)) {
    engine::log::Warning("UI_CustomizationShop: ", skin->consumablePrice, " FUEL UNITS NEEDED FOR ", skin->title,
                         "; NOTHING BOUGHT");
    return;
  }
  if (shop->BuySkinWithFuelUnit(currentID_) != ShopManager::Purchase::Bought) return;
  if (UI_MainMenu* menu = UI_MainMenu::Instance()) menu->DisplayFuelUnit();
  // Redraws from the shop manager's new state, so the price gives way to the equip button or the
  // label.
  ShowSkin(currentID_);
}

}  // namespace Korvel
