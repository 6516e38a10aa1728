// The record upkeep after a load: lists grown to the catalogs (never shrunk), the first mission,
// expedition and skin given, and the version update's rules.
#include <gtest/gtest.h>

#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "persistence/DataUpdate.h"

using Korvel::DataUpdate;
using Korvel::PlayerData;
using Korvel::RecordCatalogs;
using Korvel::ShopUData;
using Level = PlayerData::PlayerLevelData;

namespace {
// Catalogs with fixed counts for all but the missions, whose number and target score the tests
// vary. Mission ids equal their list index.
RecordCatalogs Catalogs(size_t missions, int levelScore = 1000) {
  RecordCatalogs c;
  for (size_t i = 0; i < missions; ++i) {
    auto level = std::make_shared<Korvel::LevelData>();
    level->levelID = int(i);
    level->levelScore = levelScore;
    c.levelDatas.push_back(level);
  }
  c.achievementCount = 10;
  c.expeditionCount = 3;
  c.corporationCount = 4;
  c.turretSkinIds = {0, 1, 2, 3, 4};
  // Records below version 2 go through the version update; those at 2 or above are left as they
  // are.
  c.playerDataVersion = 2;
  return c;
}
}  // namespace

TEST(RecordUpkeepTest, AFreshRecordGetsOneEntryPerCatalogEntryAndTheFirstOfEach) {
  PlayerData player;
  RecordCatalogs catalogs = Catalogs(12);
  // Starts at -1 so that a callback that was not called cannot be mistaken for one that saw an
  // empty list.
  int agedWithEntries = -1;
  bool agedBeforeUnlock = false;
  // Looks at the record at the moment the update calls it, which fixes the order of three steps:
  // the expedition list is grown, the waiting times are aged, and then the first expedition is
  // unlocked.
  catalogs.loadExpeditionContractsTime = [&] {
    agedWithEntries = player.expeditionDatas.Count();
    agedBeforeUnlock = !player.expeditionDatas[0].unlocked;
  };
  DataUpdate::Update(player, catalogs);
  EXPECT_EQ(player.levelDatas.size(), 12u);
  EXPECT_EQ(player.achievementDatas.size(), 10u);
  EXPECT_EQ(player.expeditionDatas.size(), 3u);
  EXPECT_EQ(player.corporationDatas.size(), 4u);
  EXPECT_TRUE(player.levelDatas[0].unlocked);
  EXPECT_FALSE(player.levelDatas[1].unlocked);
  EXPECT_TRUE(player.expeditionDatas[0].unlocked);
  EXPECT_FALSE(player.expeditionDatas[1].unlocked);
  EXPECT_EQ(agedWithEntries, 3) << "the waiting times are aged once the list has the catalog's length";
  EXPECT_TRUE(agedBeforeUnlock);
  EXPECT_EQ(player.version, 2) << "no completed mission, but the version is raised";

  ShopUData shop;
  // The shop record has its own update. It grows the skin list from the catalog's ids, and because
  // the first skin was not owned, gives it and selects it.
  DataUpdate::Update(shop, catalogs);
  ASSERT_EQ(shop.turretSkins.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(shop.turretSkins[i].id, int(i));
  EXPECT_TRUE(shop.turretSkins[0].purchased);
  EXPECT_FALSE(shop.turretSkins[1].purchased);
  EXPECT_EQ(shop.turretSkinIDSelected, 0);
}

TEST(RecordUpkeepTest, ListsGrowAtTheEndAndNeverShrink) {
  PlayerData player;
  // Score 500 with two stars is neither above the target of 1000 nor a three-star result, so the
  // version update that also runs here must leave it alone.
  player.levelDatas.Add({true, true, 500, 2});
  player.levelDatas.Add({true, false, 0, 0});
  DataUpdate::Update(player, Catalogs(4));
  ASSERT_EQ(player.levelDatas.size(), 4u);
  EXPECT_EQ(player.levelDatas[0], (Level{true, true, 500, 2}));
  EXPECT_EQ(player.levelDatas[3], Level{});

  // A record from a larger catalog keeps its extra entries, which are stored and never read.
  PlayerData bigger;
  // Fifteen levels against a catalog of twelve with target 3000. Indexes 0 to 11 have three stars
  // below the target and are raised from 2000 to 3000; 12 to 14 have no catalog entry and so no
  // target.
  for (int i = 0; i < 15; ++i) bigger.levelDatas.Add({true, true, 2000, 3});
  for (int i = 0; i < 12; ++i) bigger.achievementDatas.Add({0, 1, true});
  DataUpdate::Update(bigger, Catalogs(12, 3000));
  EXPECT_EQ(bigger.levelDatas.size(), 15u);
  EXPECT_EQ(bigger.achievementDatas.size(), 12u);
  EXPECT_EQ(bigger.levelDatas[14], (Level{true, true, 2000, 3})) << "beyond the catalog: untouched by the update";
  EXPECT_EQ(bigger.levelDatas[11], (Level{true, true, 3000, 3}));
}

TEST(RecordUpkeepTest, VersionUpdateTable) {
  struct Case {
    Level before;
    Level after;
  };
  // levelScore 1000
  const Case cases[] = {
      {{true, true, 1200, 2}, {true, true, 1000, 3}},    // above the target: lowered, three stars
      {{true, true, 800, 3}, {true, true, 1000, 3}},     // three stars below the target: raised
      {{true, true, 800, 2}, {true, true, 800, 2}},      // neither: untouched
      {{true, true, 1000, 1}, {true, true, 1000, 1}},    // exactly the target: untouched
      {{true, false, 1200, 0}, {true, false, 1200, 0}},  // not completed: untouched
  };
  PlayerData player;
  // One below the catalog's version, so the update runs. The catalog gets as many missions as
  // there are cases, which gives each row a target.
  player.version = 1;
  for (const Case& c : cases) player.levelDatas.Add(c.before);
  DataUpdate::Update(player, Catalogs(std::size(cases)));
  EXPECT_EQ(player.version, 2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(player.levelDatas[i], cases[i].after) << "case " << i;
  }

  // At the catalog's version already, nothing changes; nor at a later one.
  for (int version : {2, 5}) {
    PlayerData current;
    current.version = version;
    for (const Case& c : cases) current.levelDatas.Add(c.before);
    DataUpdate::Update(current, Catalogs(std::size(cases)));
    // Version 5 stays 5: a record newer than the catalog is not brought down to the catalog's
    // number.
    EXPECT_EQ(current.version, version);
    for (size_t i = 1; i < std::size(cases); ++i) EXPECT_EQ(current.levelDatas[i], cases[i].before) << i;
  }
}

TEST(RecordUpkeepTest, TheFirstSkinIsOwnedAndWornOnlyWhenItWasNotOwned) {
  const RecordCatalogs catalogs = Catalogs(1);
  ShopUData wearsThree;
  // All five ids are stored as 0, so finding 3 at index 3 afterwards shows that the update rewrote
  // them. Skins 0 and 3 are owned.
  for (int i = 0; i < 5; ++i) wearsThree.turretSkins.Add({0, i == 0 || i == 3});
  wearsThree.turretSkinIDSelected = 3;
  DataUpdate::Update(wearsThree, catalogs);
  // Skin 0 was owned already, so nothing is given and the player's own choice stands.
  EXPECT_EQ(wearsThree.turretSkinIDSelected, 3);
  EXPECT_EQ(wearsThree.turretSkins[3].id, 3) << "ids come from the catalog at every load";

  ShopUData lost;
  // The first skin is not owned although another is owned and worn. Giving it also selects it, so
  // the selection moves from 1 to 0, and the list grows from two to five.
  lost.turretSkins.Add({0, false});
  lost.turretSkins.Add({1, true});
  lost.turretSkinIDSelected = 1;
  DataUpdate::Update(lost, catalogs);
  EXPECT_TRUE(lost.turretSkins[0].purchased);
  EXPECT_EQ(lost.turretSkinIDSelected, 0);
  EXPECT_EQ(lost.turretSkins.size(), 5u);
}
