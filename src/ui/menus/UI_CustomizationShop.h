#pragma once
// The customization panel's turret-skin shop: browse the catalog's paints in their shop order
// (previous / next, no looping), see each one on the hangar turret, buy it with credits or fuel
// units and equip a bought one. The main menu opens the shop when its customization panel opens
// and closes it when another panel replaces it; closing always puts the equipped skin back on
// the hangar turret.
//
// Purchases and equipping go through the shop manager, which logs a refusal ("ERROR: ITEM ALREADY
// PURCHASED", "ERROR: UNSUFFICIENT CREDITS") and changes nothing then, queues the purchase's
// notice and stores the records at once. The screen refreshes the menu's read-outs after a
// purchase. A fuel-unit purchase is checked here first: with too few fuel units nothing is
// bought (and the screen says so in the log).
//
// Single instance per menu scene. The shop button's controller (shopButtonAnim, boolean
// "Highlight") is lit while some unbought skin is affordable with credits, or until the player
// has opened the shop once.
#include <map>

#include "core/Singleton.h"
#include "economy/PlayerSkin.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_ItemSelection.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

struct TurretSkinPData;

class UI_CustomizationShop : public Singleton<UI_CustomizationShop> {
 public:
  UI_CustomizationShop() { wantsFrameCalls_ = false; }

  // Authored.
  UI_ItemSelection turretSkinSelection;               // its previous and next touches; no looping
  engine::Ref<engine::Animator> turretSkinPanelAnim;  // boolean "Open"
  engine::Ref<engine::Animator> shopButtonAnim;       // boolean "Highlight"
  // The hangar turret: its four parts (protectionMesh, cannonMesh, pivotMesh, baseMesh) are the
  // ones this paints.
  engine::Ref<PlayerSkin> playerSkin;
  engine::Ref<UI_Touch> equipButton;
  engine::Ref<UI_Touch> infoButton;
  engine::Ref<UI_Touch> creditsBuyButton;
  engine::Ref<UI_Touch> consumableBuyButton;
  engine::Ref<UI_WindowBlock> infoWindow;
  engine::Ref<engine::ui::Text> turretSkinInfoText;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> infoTitleText;
  engine::Ref<engine::ui::Text> infoDescriptionText;
  engine::Ref<engine::ui::Text> creditsPriceText;
  engine::Ref<engine::ui::Text> consumablePriceText;
  engine::Ref<engine::GameObject> priceContainer;
  engine::Ref<engine::ui::Image> corporationImage;
  engine::Vec4 priceCanPurchaseColor{1, 1, 1, 1};
  engine::Vec4 priceCannotPurchaseColor{1, 0, 0, 1};

  // The skin shown (previewed on the turret).
  int currentID() const { return currentID_; }
  bool isOpen() const { return open_; }

  void OpenShop();
  void CloseShop();
  // On the skin shown.
  void Equip();
  void BuyWithCredits();
  void BuyWithFuelUnits();

  void Start() override;

 private:
  engine::Process WaitForShopRecord();
  void ShowSkin(int id);
  void ShowEquippedSkin();
  void ShowByOrder(int order);
  void RefreshShopButton();
  const TurretSkinPData* Find(int id) const;
  static bool Premium();

  std::map<int, const TurretSkinPData*> turretSkins_;
  int currentID_ = 0;
  bool open_ = false;
};

}  // namespace Korvel
