/*
 * Checks what NextCampaignStep decides from a mission catalog and a player's records. Catalog()
 * builds the four missions afresh on each call, the records are written out in the same order, and
 * the returned step is compared field by field. A step either names a mission to play, says that
 * the campaign is complete, or is stuck and names the mission that waits. The tests that end stuck
 * alter one unlock condition of the catalog first.
 */
#include <gtest/gtest.h>

#include "scenes/CampaignPlan.h"

namespace Korvel {
namespace {

using Record = PlayerData::PlayerLevelData;
using Kind = CampaignStep::Kind;

// Four missions: 2 opens when 1 is done, 3 when 2 is done and 5 stars are held, 4 when 3 is done.
std::vector<std::shared_ptr<LevelData>> Catalog() {
  std::vector<std::shared_ptr<LevelData>> levels;
  for (int i = 0; i < 4; ++i) {
    auto level = std::make_shared<LevelData>();
    level->levelID = i;
    if (i > 0) {
      UnlockLevelData condition;
      condition.levelId = i - 1;
      // Level IDs count from 0, so index 2 is mission 3. The other conditions keep the default
      // unlock type.
      if (i == 2) {
        condition.unlockType = UnlockLevelData::UnlockType::Stars;
        condition.stars = 5;
      }
      level->unlockLevelDatas.push_back(condition);
    }
    levels.push_back(level);
  }
  return levels;
}

Record R(bool unlocked, bool completed, int stars) { return Record{unlocked, completed, 0, stars}; }

TEST(CampaignPlan, ChoosesAsAPlayerWould) {
  struct Case {
    const char* what;
    std::vector<Record> records;
    Kind kind;
    int levelID;
    int locked, needed, owned;
  };
  // Expected stars owned are the sum over all records: 3 + 1 = 4 in the third case, one short of
  // 5, so mission ID 1 with its single star is replayed. Where no lock is waited for, the locked
  // ID is -1 and the stars needed are 0.
  const Case cases[] = {
      {"a fresh record plays the first mission",
       {R(1, 0, 0), R(0, 0, 0), R(0, 0, 0), R(0, 0, 0)},
       Kind::Play,
       0,
       -1,
       0,
       0},
      {"the newest unlocked mission, not yet won",
       {R(1, 1, 2), R(1, 0, 0), R(0, 0, 0), R(0, 0, 0)},
       Kind::Play,
       1,
       -1,
       0,
       2},
      {"waiting for stars replays the mission with the fewest",
       {R(1, 1, 3), R(1, 1, 1), R(0, 0, 0), R(0, 0, 0)},
       Kind::Play,
       1,
       2,
       5,
       4},
      {"equal stars: the earliest mission", {R(1, 1, 2), R(1, 1, 2), R(0, 0, 0), R(0, 0, 0)}, Kind::Play, 0, 2, 5, 4},
      {"every mission completed", {R(1, 1, 1), R(1, 1, 3), R(1, 1, 2), R(1, 1, 1)}, Kind::Complete, -1, -1, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CampaignStep step = NextCampaignStep(Catalog(), c.records);
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.levelID, c.levelID);
    EXPECT_EQ(step.lockedLevelID, c.locked);
    EXPECT_EQ(step.starsNeeded, c.needed);
    EXPECT_EQ(step.starsOwned, c.owned);
  }
}

TEST(CampaignPlan, StuckSaysWhichMissionWaitsAndWhy) {
  // Mission 3 needs 5 stars; two missions at three stars would be 6, but the catalog below asks 7.
  auto levels = Catalog();
  auto hard = std::make_shared<LevelData>(*levels[2]);
  hard->unlockLevelDatas[0].stars = 7;
  levels[2] = hard;
  const CampaignStep step = NextCampaignStep(levels, {R(1, 1, 3), R(1, 1, 3), R(0, 0, 0), R(0, 0, 0)});
  EXPECT_EQ(step.kind, Kind::Stuck);
  EXPECT_EQ(step.lockedLevelID, 2);
  EXPECT_EQ(step.starsNeeded, 7);
  EXPECT_EQ(step.starsOwned, 6);
  // The text counts missions from 1, so locked ID 2 reads as "Mission 3".
  EXPECT_NE(step.reason.find("Mission 3 needs 7 stars"), std::string::npos) << step.reason;
}

TEST(CampaignPlan, ALockThatStarsCannotOpenIsStuck) {
  // Mission 4 waits for an expedition: replaying missions never opens it.
  auto levels = Catalog();
  auto expedition = std::make_shared<LevelData>(*levels[3]);
  expedition->unlockLevelDatas[0].levelType = LevelType::Expedition;
  levels[3] = expedition;
  // Mission 1 holds one star and could still be improved, so the stuck result comes from the kind
  // of lock and not from a lack of missions to replay.
  const CampaignStep step = NextCampaignStep(levels, {R(1, 1, 1), R(1, 1, 3), R(1, 1, 3), R(0, 0, 0)});
  EXPECT_EQ(step.kind, Kind::Stuck);
  EXPECT_EQ(step.lockedLevelID, 3);
  EXPECT_FALSE(step.reason.empty());
}

}  // namespace
}  // namespace Korvel
