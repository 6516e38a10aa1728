// The static check of the missions' unlock conditions against the stars the missions before them
// can yield.
#include <gtest/gtest.h>

#include "core/content/StarGates.h"

using namespace Korvel;

namespace {

// Level ids count from 0 while the problem texts count missions from 1, so After(0) waits for
// mission 1.
UnlockLevelData After(int levelId) { return {LevelType::Mission, levelId, UnlockLevelData::UnlockType::Complete, 0}; }
UnlockLevelData Stars(int levelId, int stars) {
  return {LevelType::Mission, levelId, UnlockLevelData::UnlockType::Stars, stars};
}

// Each entry's position becomes its levelID, so a condition refers to a mission by its index in
// the outer list. An inner list holds alternatives, of which one is enough.
std::vector<std::shared_ptr<LevelData>> Catalog(const std::vector<std::vector<UnlockLevelData>>& conditions) {
  std::vector<std::shared_ptr<LevelData>> levels;
  for (size_t i = 0; i < conditions.size(); ++i) {
    auto level = std::make_shared<LevelData>();
    level->levelID = int(i);
    level->unlockLevelDatas = conditions[i];
    levels.push_back(level);
  }
  return levels;
}

TEST(StarGates, AGateAboveWhatTheMissionsBeforeItYieldIsReportedAndSoIsWhatWaitsOnIt) {
  // Missions 1-3 in a chain; mission 4 asks 13 stars (mission 6 opens without it: 12 at most); mission 5
  // waits for mission 4; mission 6 asks 6 stars after mission 2 (reachable: 2 missions open by then).
  const auto gates = CheckStarGates(Catalog({{}, {After(0)}, {After(1)}, {Stars(2, 13)}, {After(3)}, {Stars(1, 6)}}));
  // Six missions give five gates: the first mission has none, so gates[i] belongs to levelID i +
  // 1.
  ASSERT_EQ(gates.size(), 5u);
  EXPECT_TRUE(gates[0].reachable);
  EXPECT_TRUE(gates[1].reachable);

  // Missions 1, 2, 3 and 6 can open without mission 4, and at 3 stars each they yield 12, one
  // short of 13.
  const StarGate& high = gates[2];
  EXPECT_EQ(high.levelID, 3);
  EXPECT_FALSE(high.reachable);
  EXPECT_EQ(high.starsNeeded, 13);
  EXPECT_EQ(high.bestStars, 9 + 3) << "mission 6 opens without mission 4 and counts too";
  EXPECT_NE(high.problem.find("Mission 4 needs 13 stars, and the 4 mission(s) open before it yield at most 12"), std::string::npos) << high.problem;

  EXPECT_FALSE(gates[3].reachable);
  EXPECT_NE(gates[3].problem.find("Mission 5 waits for a mission that never opens"), std::string::npos)
      << gates[3].problem;

  // Two missions at 3 stars give exactly the 6 asked, and equality is enough. At 2 stars each the
  // same missions give the 4 expected in twoStarPlayer.
  const StarGate& fair = gates[4];
  EXPECT_TRUE(fair.reachable) << fair.problem;
  EXPECT_EQ(fair.starsNeeded, 6);
  EXPECT_EQ(fair.bestStars, 6) << "missions 1 and 2 are open before it";
  EXPECT_EQ(fair.twoStarPlayer, 4);
}

TEST(StarGates, AnyMetConditionOpensAMissionAndAnEmptyListNever) {
  // Mission 2 asks 4 stars where mission 1 yields at most 3, so only its completion condition can
  // open it. Mission 3's empty list is reported, while mission 1's is not, as the first mission
  // gets no gate. Mission 4 still reaches 6 stars without mission 3.
  const auto gates = CheckStarGates(Catalog({{}, {Stars(0, 4), After(0)}, {}, {Stars(1, 6)}}));
  ASSERT_EQ(gates.size(), 3u);
  EXPECT_TRUE(gates[0].reachable) << "the completion condition holds where the stars do not";
  EXPECT_FALSE(gates[1].reachable);
  EXPECT_NE(gates[1].problem.find("no unlock condition"), std::string::npos);
  EXPECT_TRUE(gates[2].reachable) << "six stars from missions 1 and 2";
}

}  // namespace
