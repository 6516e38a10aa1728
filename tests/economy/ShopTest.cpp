// Fuel units and skin purchases on the real persistent root, with the records on disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyTestKit.h"
#include "economy/GameFeedback.h"
#include "economy/ShopManager.h"

namespace economy_test {
namespace {

using Korvel::FeedbackType;
using Korvel::GameFeedback;
using Korvel::ShopManager;
using Purchase = Korvel::ShopManager::Purchase;

// Shipped skins: 1 "Deep Survey" costs 1500 credits, 8 "Nebula" 20 fuel units only, 9
// "Overdrive" 9000 credits or 30 fuel units.
constexpr int kDeepSurvey = 1, kNebula = 8, kOverdrive = 9;

// Gives each test a started economy and a running list of what was spent. SetUp starts the game
// first and then subscribes to the shop's spend event, so purchases made by a test body land in
// spent as one line of context and amount.
class ShopTest : public RestartTest {
 protected:
  void SetUp() override {
    Start();
    // The amount arrives as a float and is cut to a whole number, so a 20-unit purchase is stored
    // as "Shop: Skin 20" and can be compared as text.
    ShopManager::OnSpendItem.Subscribe([this](const std::string& context, float amount) {
      spent.push_back(context + " " + std::to_string(int(amount)));
    });
  }
  // The instance is looked up on every call rather than kept, because a test may call Start()
  // again and must then talk to the current one.
  ShopManager& shop() { return *ShopManager::Instance(); }
  std::vector<std::string> spent;
};

TEST_F(ShopTest, FuelUnitsAreSpentOnlyWhenHeld) {
  struct Case {
    int balance, amount;
    bool spends;
  };
  // The edges are an exact balance (5 - 5 leaves 0), one unit short (4 against 5), and a zero
  // amount on a zero balance, which counts as a spend and is still reported, as "Shop: Skin 0".
  for (Case c : {Case{5, 5, true}, Case{4, 5, false}, Case{0, 0, true}, Case{7, 2, true}}) {
    SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.amount));
    Shop().fuelUnit = c.balance;
    // Both records are emptied per case: the refusal logged for 4 - 5 would otherwise still be
    // found when 0 - 0 and 7 - 2 expect none.
    spent.clear();
    log.Clear();
    EXPECT_EQ(shop().IsPlayerConsumableSufficient(c.amount), c.spends);
    EXPECT_EQ(shop().ConsumeFuelUnit(c.amount, "Shop: Skin"), c.spends);
    EXPECT_EQ(Shop().fuelUnit, c.spends ? c.balance - c.amount : c.balance);
    EXPECT_EQ(spent, c.spends ? std::vector<std::string>{"Shop: Skin " + std::to_string(c.amount)}
                              : std::vector<std::string>{});
    EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                           "CANNOT USE CONSUMABLE -> CONSUMABLES COUNT UNSUFFICIENT ! -> TODO: CHECK BEFORE"),
              !c.spends);
  }
}

// Every refusal logs its reason and leaves the records as they were, in memory and on disk.
TEST_F(ShopTest, RefusedPurchasesChangeNothing) {
  // Each balance is one below the price it is tried against: 1499 for the 1500-credit skin, 29 for
  // the 30-unit one. Saving before the snapshot puts these balances into the stored text compared
  // at the end.
  Player().credits = 1499;
  Shop().fuelUnit = 29;
  Save();
  const std::string stored = StoredRecords();
  // These are copies, not references, so a change to the live records would show up in the
  // comparison after the loop.
  const Korvel::PlayerData player = Player();
  const Korvel::ShopUData shopRecord = Shop();
  struct Case {
    const char* what;
    Purchase (ShopManager::*buy)(int);
    int skin;
    Purchase refusal;
    const char* logged;
  };
  const Case cases[] = {
      {"one credit short", &ShopManager::BuySkinWithCredits, kDeepSurvey, Purchase::Unaffordable,
       "ERROR: UNSUFFICIENT CREDITS"},
      {"one fuel unit short", &ShopManager::BuySkinWithFuelUnit, kOverdrive, Purchase::Unaffordable,
       "CANNOT USE CONSUMABLE -> CONSUMABLES COUNT UNSUFFICIENT ! -> TODO: CHECK BEFORE"},
      {"the first skin, owned", &ShopManager::BuySkinWithCredits, 0, Purchase::AlreadyPurchased,
       "ERROR: ITEM ALREADY PURCHASED"},
      {"no fuel-unit price", &ShopManager::BuySkinWithFuelUnit, kDeepSurvey, Purchase::NotForSale,
       "IS NOT FOR SALE IN FUEL UNITS"},
      {"no such skin", &ShopManager::BuySkinWithCredits, 40, Purchase::UnknownSkin, "THERE IS NO SKIN 40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    // The parentheses around the member-pointer expression are required, since a call binds
    // tighter than .* does.
    EXPECT_EQ((shop().*c.buy)(c.skin), c.refusal);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
  }
  EXPECT_FALSE(shop().EquipSkin(kDeepSurvey)) << "a skin not owned cannot be worn";
  EXPECT_TRUE(Player() == player);
  EXPECT_TRUE(Shop() == shopRecord);
  EXPECT_TRUE(GameFeedback::Feedbacks().empty());
  EXPECT_TRUE(spent.empty());
  EXPECT_EQ(StoredRecords(), stored) << "a refusal writes nothing";
}

TEST_F(ShopTest, PurchasesAreSavedAndSurviveARestart) {
  Player().credits = 1500;
  Shop().fuelUnit = 20;
  ASSERT_EQ(shop().BuySkinWithCredits(kDeepSurvey), Purchase::Bought);
  EXPECT_EQ(Player().credits, 0);
  EXPECT_TRUE(shop().IsSkinEquipped(kDeepSurvey)) << "a bought skin is worn at once";
  // Nebula is put on by this purchase in place of Deep Survey. Its price takes the whole balance,
  // 20 - 20 = 0.
  ASSERT_EQ(shop().BuySkinWithFuelUnit(kNebula), Purchase::Bought);
  EXPECT_EQ(Shop().fuelUnit, 0);
  // One entry after two purchases: paying with credits does not raise the spend event.
  EXPECT_EQ(spent, std::vector<std::string>{"Shop: Skin 20"});
  ASSERT_EQ(GameFeedback::Feedbacks().size(), 2u);
  const Korvel::Feedback& byCredits = GameFeedback::Feedbacks()[0];
  EXPECT_EQ(byCredits._FeedbackType(), FeedbackType::Transaction);
  EXPECT_EQ(byCredits.Message, "Deep Survey PAINT UNLOCKED");
  EXPECT_EQ(byCredits.TransactionValue, -1500);
  EXPECT_EQ(GameFeedback::Feedbacks()[1]._FeedbackType(), FeedbackType::MessageOnly);
  EXPECT_EQ(GameFeedback::Feedbacks()[1].Message, "Nebula PAINT UNLOCKED");
  // Nebula was bought last and is being worn, so going back to Deep Survey makes the check after
  // the restart prove that equipping is saved too, not just buying.
  ASSERT_TRUE(shop().EquipSkin(kDeepSurvey));

  // Killed without a pause or a quit: what was bought is on disk already.
  Start();
  EXPECT_EQ(Player().credits, 0);
  EXPECT_EQ(Shop().fuelUnit, 0);
  EXPECT_TRUE(shop().IsSkinPurchased(kDeepSurvey));
  EXPECT_TRUE(shop().IsSkinPurchased(kNebula));
  EXPECT_FALSE(shop().IsSkinPurchased(kOverdrive));
  EXPECT_TRUE(shop().IsSkinEquipped(kDeepSurvey));
  EXPECT_TRUE(GameFeedback::Feedbacks().empty()) << "notices are not stored";
}

}  // namespace
}  // namespace economy_test
