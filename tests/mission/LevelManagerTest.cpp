/*
 * Checks how missions unlock from the player's progress, and how a level derives its displayed
 * name and score ratio. The authored side (levels and their conditions) is built by small helpers,
 * while the player's side is written straight into PlayerData::current, which is static.
 * CheckLevelUnlocked judges one list of conditions against that record and needs no manager;
 * UpdateData goes through a manager's levels and stores the result in the player's unlocked flags,
 * which HasPlayerUncompletedMission then reads. A test that depends on the player's lists must
 * fill them before calling.
 */
#include "EngineFixture.h"
#include "core/PlayerData.h"
#include "mission/LevelManager.h"

using namespace Korvel;

namespace {
using Unlock = UnlockLevelData::UnlockType;

// id is a zero-based position in the player's mission or expedition list, so mission 3 is the
// fourth record.
UnlockLevelData Condition(LevelType type, int id, Unlock unlock = Unlock::Complete, int stars = 0) {
  return {type, id, unlock, stars};
}

// The player's missions: (completed, stars) each.
void SetMissions(std::vector<std::pair<bool, int>> missions) {
  PlayerData::current.levelDatas.Clear();
  // Missions start locked here, so a test that needs one unlocked sets the flag after this call,
  // which replaces the whole list.
  for (auto [completed, stars] : missions) PlayerData::current.levelDatas.Add({false, completed, 0, stars});
}

std::shared_ptr<const LevelData> Level(int id, std::vector<UnlockLevelData> unlocks) {
  auto level = std::make_shared<LevelData>();
  level->levelID = id;
  level->unlockLevelDatas = std::move(unlocks);
  return level;
}
}  // namespace

class LevelManagerTest : public EngineTest {
 protected:
  LevelManager& Manager(std::vector<std::shared_ptr<const LevelData>> levels) {
    auto& obj = engine().CreateGameObject("levels");
    auto& manager = obj.AddComponent<LevelManager>();
    manager.levelDatas = std::move(levels);
    return manager;
  }
};

TEST_F(LevelManagerTest, StarsConditionNeedsTheMissionAndEnoughStarsInTotal) {
  const std::vector<UnlockLevelData> gate{Condition(LevelType::Mission, 3, Unlock::Stars, 12)};
  SetMissions({{true, 3}, {true, 3}, {true, 2}, {false, 0}, {false, 0}});
  EXPECT_FALSE(LevelManager::CheckLevelUnlocked(gate));  // mission 3 not completed
  SetMissions({{true, 3}, {true, 3}, {true, 2}, {true, 2}, {false, 0}});
  EXPECT_FALSE(LevelManager::CheckLevelUnlocked(gate));  // 10 stars
  SetMissions({{true, 3}, {true, 3}, {true, 2}, {true, 2}, {true, 2}});
  EXPECT_TRUE(LevelManager::CheckLevelUnlocked(gate));  // 12, the last two from a later mission
  // 15 stars pass the mark of 12, so only the missing completion can refuse the unlock in this
  // case.
  SetMissions({{false, 3}, {false, 3}, {false, 3}, {false, 3}, {false, 3}});
  EXPECT_FALSE(LevelManager::CheckLevelUnlocked(gate));  // stars without completing mission 3
}

TEST_F(LevelManagerTest, ExpeditionConditionsUseTheSuccessMark) {
  PlayerData::current.expeditionDatas.Clear();
  // The mark is 1.0 inclusive: 1.5 passes and 0.99 fails, while expedition 0 passes with a score
  // of 0.
  for (float score : {0.0f, 1.5f, 0.99f}) {
    PlayerData::ExpeditionData e;
    e.scorePercentage = score;
    PlayerData::current.expeditionDatas.Add(e);
  }
  struct Case {
    int expedition;
    bool unlocked;
  } cases[] = {{0, true}, {1, true}, {2, false}};
  for (auto c : cases)
    EXPECT_EQ(LevelManager::CheckLevelUnlocked({Condition(LevelType::Expedition, c.expedition)}), c.unlocked)
        << "expedition " << c.expedition;
  PlayerData::current.expeditionDatas[2].scorePercentage = 1.0f;
  EXPECT_TRUE(LevelManager::CheckLevelUnlocked({Condition(LevelType::Expedition, 2)}));
  // Expedition 0 counts as done even with no expedition records at all.
  PlayerData::current.expeditionDatas.Clear();
  EXPECT_TRUE(LevelManager::CheckLevelUnlocked({Condition(LevelType::Expedition, 0)}));
}

TEST_F(LevelManagerTest, AnyConditionUnlocksAndNoConditionNever) {
  SetMissions({{false, 0}, {true, 1}});
  EXPECT_FALSE(LevelManager::CheckLevelUnlocked({}));
  // Mission 0 fails, but mission 1 is completed and the total of 1 star meets its mark, and one
  // met condition is enough.
  EXPECT_TRUE(LevelManager::CheckLevelUnlocked(
      {Condition(LevelType::Mission, 0), Condition(LevelType::Mission, 1, Unlock::Stars, 1)}));
  // Out-of-range references count as not done instead of reading outside the list.
  EXPECT_FALSE(LevelManager::CheckLevelUnlocked({Condition(LevelType::Mission, 7)}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OUTSIDE THE PLAYER'S LIST"));
}

TEST_F(LevelManagerTest, UpdateDataUnlocksButNeverLocks) {
  auto& manager = Manager(
      {Level(0, {}), Level(1, {Condition(LevelType::Mission, 0)}), Level(2, {Condition(LevelType::Mission, 1)})});
  SetMissions({{true, 3}, {false, 0}, {false, 0}});
  PlayerData::current.levelDatas[0].unlocked = true;
  PlayerData::current.levelDatas[2].unlocked = true;  // unlocked earlier; its condition no longer holds
  manager.UpdateData();
  EXPECT_TRUE(PlayerData::current.levelDatas[1].unlocked);
  EXPECT_TRUE(PlayerData::current.levelDatas[2].unlocked);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_TRUE(manager.HasPlayerUncompletedMission());
}

TEST_F(LevelManagerTest, UpdateDataWithListsOfDifferentLengthChecksTheCommonPart) {
  auto& manager = Manager(
      {Level(0, {}), Level(1, {Condition(LevelType::Mission, 0)}), Level(2, {Condition(LevelType::Mission, 0)})});
  // Mission 0 is completed, so level 2's condition holds too; only the missing third player record
  // keeps it from being unlocked, and no record is added for it.
  SetMissions({{true, 1}, {false, 0}});
  manager.UpdateData();
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "LEVEL DATAS & PLAYER LEVEL DATAS NOT SYNCHRONIZED ! Player: 2 Level: 3"));
  EXPECT_TRUE(PlayerData::current.levelDatas[1].unlocked);
  EXPECT_EQ(PlayerData::current.levelDatas.size(), 2u);
}

TEST_F(LevelManagerTest, UncompletedMissionMeansUnlockedAndNotCompleted) {
  // An empty manager is enough because the answer comes from the player's records alone.
  auto& manager = Manager({});
  SetMissions({{true, 3}, {false, 0}});
  EXPECT_FALSE(manager.HasPlayerUncompletedMission());  // mission 1 is still locked
  PlayerData::current.levelDatas[0].unlocked = true;
  EXPECT_FALSE(manager.HasPlayerUncompletedMission());
  PlayerData::current.levelDatas[1].unlocked = true;
  EXPECT_TRUE(manager.HasPlayerUncompletedMission());
}

TEST_F(LevelManagerTest, CurrentLevelIsClassWideAndStartsEmpty) {
  EXPECT_EQ(LevelManager::currentLevel, nullptr);
  // Being static, the pointer keeps the level alive across the scene change, although no object in
  // either scene holds it.
  LevelManager::currentLevel = Level(4, {});
  engine().RegisterScene("Menu", [](engine::Scene&) {});
  engine().LoadScene("Menu");
  RunFrames(1);
  ASSERT_NE(LevelManager::currentLevel, nullptr);
  EXPECT_EQ(LevelManager::currentLevel->LevelName(), "Mission 5");
}

TEST(LevelDataTest, NameAndScoreRatio) {
  LevelData level;
  EXPECT_EQ(level.LevelName(), "Mission 1");
  level.levelID = 9;
  EXPECT_EQ(level.LevelName(), "Mission 10");
  // The ratio is authored in percent: 12.5 / 100 = 0.125.
  level.scoreRatio = 12.5f;
  EXPECT_FLOAT_EQ(level.ScoreRatio(), 0.125f);
}
