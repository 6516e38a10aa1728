// The customization shop as the player uses it: browsing by touch, the hangar turret wearing what
// is shown, purchases with credits and fuel units, the refusals, and a purchase that outlives a
// restart.
#include <gtest/gtest.h>

#include <string>

#include "TextFit.h"
#include "MenuScreensKit.h"
#include "core/GlobalMethod.h"
#include "economy/GameFeedback.h"
#include "engine/render/Texture.h"
#include "ui/menus/UI_CustomizationShop.h"

namespace menu_test {
namespace {

using Korvel::GameFeedback;
using Korvel::UI_CustomizationShop;
using Panel = Korvel::UI_MainMenu::PanelName;

// Shipped skins, in shop order by id: 1 "Deep Survey" 1500 credits, 8 "Nebula" 0 credits or 20
// fuel units, 9 "Overdrive" 9000 credits or 30 fuel units.
constexpr int kDeepSurvey = 1, kForge = 2, kNebula = 8, kOverdrive = 9;

// Follows the turret's skin to its cannon mesh, material and texture, and gives the texture's
// name. A missing link on the way yields "none", so a test comparing names fails with a readable
// message instead of dereferencing null.
std::string CannonTexture(const UI_CustomizationShop& shop) {
  const engine::MeshRenderer* cannon = shop.playerSkin ? shop.playerSkin->cannonMesh.Get() : nullptr;
  const engine::Material* material = cannon ? cannon->sharedMaterial().get() : nullptr;
  return material && material->texture() ? material->texture()->name() : "none";
}

// Each test begins on a started game, then changes the records through Player() and Shop() before
// opening the menu, so the screen is built from those values. Screen() looks the instance up at
// every call and dereferences it unchecked, so it must be called while a shop screen exists.
class ShopScreenTest : public MenuScreensTest {
 protected:
  void SetUp() override { Start(); }
  UI_CustomizationShop& Screen() { return *UI_CustomizationShop::Instance(); }
  // An ASSERT in a helper returns from the helper and not from the test. When opening fails, the
  // test body still goes on, and later failures may just be consequences of this one.
  void OpenShop() {
    OpenMenu();
    ASSERT_TRUE(Tap(Menu().customizationButton));
    RunSeconds(0.5);
    ASSERT_EQ(Menu().lastPanel(), Panel::Customization);
    ASSERT_TRUE(Screen().isOpen());
  }
  // Next or previous until skin `id` is shown.
  void BrowseTo(int id) {
    // Each tap is expected to move one id, and comparing ids picks the direction: from 8 to 1
    // takes seven taps on previous. The longest walk, 0 to 11, takes eleven, so the cap of twelve
    // never cuts a good one short, and a button that moves nothing ends at the check below instead
    // of looping for ever.
    for (int i = 0; i < 12 && Screen().currentID() != id; ++i)
      ASSERT_TRUE(Tap(Screen().currentID() < id ? Screen().turretSkinSelection.nextButton
                                                : Screen().turretSkinSelection.previousButton));
    ASSERT_EQ(Screen().currentID(), id);
  }
};

TEST_F(ShopScreenTest, BrowsingShowsEachSkinOnTheTurretWithWhatCanBeDoneWithIt) {
  // The balances sit on the edges of the prices: 1499 is one credit under Deep Survey, and 20 fuel
  // units are exactly Nebula's price.
  Player().credits = 1499;
  Shop().fuelUnit = 20;
  Shop().turretSkins[kForge].purchased = true;
  OpenShop();
  UI_CustomizationShop& shop = Screen();
  EXPECT_EQ(shop.currentID(), 0) << "the shop opens on the skin worn";
  test_support::ExpectSceneTextsInsideTheirBoxes(engine());
  EXPECT_EQ(CannonTexture(shop), "skin_standard_issue_cannon");
  ASSERT_TRUE(shop.turretSkinSelection.previousButtonUI);
  EXPECT_FALSE(shop.turretSkinSelection.previousButtonUI->interactable()) << "nothing before the first skin";

  // The three flags after the texture stand for the "equipped" text, the equip button and the
  // price block. The fuel button, price and colour are compared when prices is true, so those
  // values in the Forge row are placeholders.
  struct Case {
    int id;
    const char* cannon;
    bool equipped, equip, prices, fuelButton;
    const char* price;
    bool priceRed;
  };
  const Case cases[] = {
      {kDeepSurvey, "skin_deep_survey_cannon", false, false, true, false, "1,500", true},  // one credit short
      {kForge, "skin_forge_cannon", false, true, false, false, "", false},                 // bought, not worn
      {kNebula, "skin_nebula_cannon", false, false, true, true, "0", false},
      {kOverdrive, "skin_overdrive_cannon", false, false, true, true, "9,000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("skin " + std::to_string(c.id));
    BrowseTo(c.id);
    EXPECT_EQ(CannonTexture(shop), c.cannon) << "the hangar turret previews the skin shown";
    EXPECT_EQ(shop.titleText->text(), content->turretSkinDatas[size_t(c.id)]->title);
    EXPECT_EQ(Shown(shop.turretSkinInfoText), c.equipped);
    EXPECT_EQ(Shown(shop.equipButton), c.equip);
    EXPECT_EQ(Shown(shop.priceContainer), c.prices);
    if (!c.prices) continue;
    // The button depends on a price existing, not on the balance: Overdrive shows it at 30 fuel
    // units although the player holds 20.
    EXPECT_EQ(Shown(shop.consumableBuyButton), c.fuelButton) << "no fuel-unit button without a fuel-unit price";
    EXPECT_EQ(shop.creditsPriceText->text(), c.price);
    EXPECT_EQ(shop.creditsPriceText->color(), c.priceRed ? shop.priceCannotPurchaseColor : shop.priceCanPurchaseColor);
  }
  // The last skin stops the browsing: no looping.
  BrowseTo(11);
  ASSERT_TRUE(Tap(shop.turretSkinSelection.nextButton));
  EXPECT_EQ(shop.currentID(), 11);

  // The details window tells what the skin is.
  ASSERT_TRUE(Tap(shop.infoButton));
  EXPECT_TRUE(Shown(shop.infoWindow->block));
  EXPECT_EQ(shop.infoDescriptionText->text(), content->turretSkinDatas[11]->description);

  // Leaving the panel puts the worn skin back on the turret and closes the details.
  ASSERT_TRUE(Tap(shop.infoWindow->closeButton));
  ASSERT_TRUE(Tap(Menu().backButton));
  RunSeconds(0.5);
  EXPECT_FALSE(shop.isOpen());
  EXPECT_EQ(CannonTexture(shop), "skin_standard_issue_cannon");
  // Nothing was equipped while browsing, so the selection falls back from 11 to the worn skin, 0.
  EXPECT_EQ(shop.currentID(), 0);
}

TEST_F(ShopScreenTest, APurchaseTooDearIsRefusedAndChangesNothing) {
  // Both balances are one short: 1499 against 1500 credits, and 29 against Overdrive's 30 fuel
  // units.
  Player().credits = 1499;
  Shop().fuelUnit = 29;
  // Writes the balances out first, so the stored text taken next already holds them and a later
  // difference can come only from what follows.
  Save();
  const std::string stored = StoredRecords();
  // These are copies, not references, so they keep the state from before the shop was opened.
  const Korvel::PlayerData player = Player();
  const Korvel::ShopUData shopRecord = Shop();
  OpenShop();
  const std::string credits = Menu().playerCreditText->text(), fuel = Menu().fuelUnitText->text();
  const size_t notices = GameFeedback::Feedbacks().size();

  BrowseTo(kDeepSurvey);
  log.Clear();
  ASSERT_TRUE(Tap(Screen().creditsBuyButton));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ERROR: UNSUFFICIENT CREDITS"));
  BrowseTo(kOverdrive);
  // Cleared again so that both log checks below concern this tap alone.
  log.Clear();
  ASSERT_TRUE(Tap(Screen().consumableBuyButton));
  EXPECT_TRUE(log.Contains("30 FUEL UNITS NEEDED FOR Overdrive; NOTHING BOUGHT"));
  EXPECT_FALSE(log.Contains("CANNOT USE CONSUMABLE")) << "the screen checks the balance before spending";

  EXPECT_EQ(Shown(Screen().priceContainer), true) << "still for sale";
  EXPECT_EQ(Menu().playerCreditText->text(), credits);
  EXPECT_EQ(Menu().fuelUnitText->text(), fuel);
  EXPECT_EQ(GameFeedback::Feedbacks().size(), notices) << "no notice for a refused purchase";
  Korvel::ShopUData now = Shop();
  now.hasOpenShop = shopRecord.hasOpenShop;  // opening the shop is remembered, and only that
  EXPECT_EQ(now, shopRecord);
  EXPECT_EQ(Player(), player);
  // The text was taken before the shop opened, so a change to hasOpenShop must not have reached
  // the files by now either.
  EXPECT_EQ(StoredRecords(), stored) << "the files are byte for byte as they were";
}

TEST_F(ShopScreenTest, BoughtSkinsAreWornAtOnceAndStillOwnedAfterARestart) {
  // Enough for one purchase of each kind with a remainder: 2000 - 1500 leaves 500 credits, 25 - 20
  // leaves 5 fuel units.
  Player().credits = 2000;
  Shop().fuelUnit = 25;
  OpenShop();

  BrowseTo(kDeepSurvey);
  // Empties the list so the notices of the two purchases land at indexes 0 and 1.
  GameFeedback::Clear();
  ASSERT_TRUE(Tap(Screen().creditsBuyButton));
  EXPECT_EQ(Player().credits, 500);
  EXPECT_EQ(Menu().playerCreditText->text(), "500") << "the menu's read-out follows the purchase";
  EXPECT_TRUE(Shown(Screen().turretSkinInfoText)) << "bought and worn at once";
  EXPECT_EQ(Screen().turretSkinInfoText->text(), "[EQUIPPED]");
  EXPECT_FALSE(Shown(Screen().priceContainer));
  ASSERT_EQ(GameFeedback::Feedbacks().size(), 1u);
  EXPECT_EQ(GameFeedback::Feedbacks()[0].Message, "Deep Survey PAINT UNLOCKED");
  EXPECT_EQ(GameFeedback::Feedbacks()[0].TransactionValue, -1500);

  BrowseTo(kNebula);
  ASSERT_TRUE(Tap(Screen().consumableBuyButton));
  EXPECT_EQ(Shop().fuelUnit, 5);
  EXPECT_EQ(Menu().fuelUnitText->text(), "5");
  EXPECT_EQ(Player().credits, 500) << "bought with fuel units, not credits";
  ASSERT_EQ(GameFeedback::Feedbacks().size(), 2u);
  EXPECT_EQ(GameFeedback::Feedbacks()[1]._FeedbackType(), Korvel::FeedbackType::MessageOnly);

  // Back to the first paint, owned: equip it, then leave the panel wearing it.
  BrowseTo(kDeepSurvey);
  // Buying Nebula put it on the turret, which leaves Deep Survey owned but not worn.
  EXPECT_TRUE(Shown(Screen().equipButton));
  EXPECT_FALSE(Shown(Screen().priceContainer));
  ASSERT_TRUE(Tap(Screen().equipButton));
  EXPECT_TRUE(Shown(Screen().turretSkinInfoText));
  EXPECT_FALSE(Shown(Screen().equipButton));
  ASSERT_TRUE(Tap(Menu().backButton));

  // Killed right after: nothing waited for a later save.
  Start();
  EXPECT_TRUE(Shop().turretSkins[kDeepSurvey].purchased);
  EXPECT_TRUE(Shop().turretSkins[kNebula].purchased);
  // The skin equipped last wins over the one bought last, Nebula.
  EXPECT_EQ(Shop().turretSkinIDSelected, kDeepSurvey);
  EXPECT_EQ(Shop().fuelUnit, 5);
  EXPECT_EQ(Player().credits, 500);
  OpenMenu();
  RunFrames(2);
  EXPECT_EQ(CannonTexture(*UI_CustomizationShop::Instance()), "skin_deep_survey_cannon")
      << "the hangar turret wears it in the next visit";
}

TEST_F(ShopScreenTest, TheShopButtonIsLitUntilTheShopIsOpenedThenWhileAPaintIsAffordable) {
  struct Visit {
    bool opened;
    int credits;
    bool lit;
  };
  // The cheapest unbought paint (Nebula) costs 0 credits; with it bought the cheapest is 1500.
  for (const Visit& v : {Visit{false, 0, true}, Visit{true, 1499, false}, Visit{true, 1500, true}}) {
    SCOPED_TRACE(std::to_string(v.credits) + (v.opened ? " credits, shop opened before" : " credits"));
    Start();
    Shop().hasOpenShop = v.opened;
    // Left unbought, Nebula would be affordable at any balance, and the 1499 visit would be lit as
    // well.
    Shop().turretSkins[kNebula].purchased = true;
    Player().credits = v.credits;
    OpenMenu();
    ASSERT_TRUE(UI_CustomizationShop::Instance()->shopButtonAnim);
    EXPECT_EQ(UI_CustomizationShop::Instance()->shopButtonAnim->GetBool("Highlight"), v.lit);
  }
  // Carries on from the last visit, lit at 1500 credits. Opening the shop puts the light out
  // although the balance still covers a paint.
  ASSERT_TRUE(Tap(Menu().customizationShortcutButton));
  EXPECT_FALSE(UI_CustomizationShop::Instance()->shopButtonAnim->GetBool("Highlight")) << "put out by the opening";
  EXPECT_TRUE(Shop().hasOpenShop);
}

}  // namespace
}  // namespace menu_test
