// The expedition manager's waiting times: aged by the time away after a load, and by the time
// since the expedition's StartTime at every save (through the before-save event).
#include <gtest/gtest.h>

#include <limits>

#include "EngineFixture.h"
#include "core/PlayerData.h"
#include "expedition/ExpeditionManager.h"
#include "persistence/GameData.h"

using engine::DateTime;
using Korvel::ExpeditionManager;
using Korvel::PlayerData;

namespace {

DateTime SecondsAgo(int64_t seconds) {
  const DateTime now = DateTime::Now();
  return DateTime::FromTicks(now.Ticks() - seconds * DateTime::kTicksPerSecond, DateTime::Kind::Local);
}

class ExpeditionManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    auto& go = engine().CreateGameObject("GlobalObjects");
    go.SetActive(false);
    manager = &go.AddComponent<ExpeditionManager>();
    for (int i = 0; i < 2; ++i) {
      auto expedition = std::make_shared<Korvel::ExpeditionData>();
      expedition->id = i;
      manager->expeditionDatas.push_back(expedition);
    }
    go.SetActive(true);
    RunFrames(1);
    PlayerData::current.expeditionDatas.Add({});
    PlayerData::current.expeditionDatas.Add({});
  }
  int32_t& ContractTime(size_t i) { return PlayerData::current.expeditionDatas[i].contractTime; }
  ExpeditionManager* manager = nullptr;
};

TEST_F(ExpeditionManagerTest, AWaitSavedAfter100SecondsAndLoadedAfter200AwayLeaves300) {
  ContractTime(0) = 600;
  manager->expeditionDatas[0]->StartTime = SecondsAgo(100);
  ContractTime(1) = 50;  // runs out while the game is closed
  manager->expeditionDatas[1]->StartTime = SecondsAgo(0);
  Korvel::GameData::OnBeforeSaveData.Invoke();  // what every save raises first
  EXPECT_EQ(ContractTime(0), 500);
  EXPECT_EQ(ContractTime(1), 50);
  EXPECT_EQ(manager->GetContractWaitTimeInSeconds(0), 500);

  PlayerData::current.lastSessionTime = SecondsAgo(200);
  manager->LoadExpeditionContractsTime();
  EXPECT_EQ(ContractTime(0), 300);
  EXPECT_EQ(ContractTime(1), 0) << "a wait that ran out is 0, not negative";
  EXPECT_EQ(manager->GetContractWaitTimeInSeconds(1), 0);
  EXPECT_LE(ExpeditionManager::ElapsedSeconds(manager->expeditionDatas[0]->StartTime, DateTime::Now()), 1)
      << "the wait runs from the load";
}

TEST_F(ExpeditionManagerTest, AClockSetBackLengthensTheWaitAndElapsedTimesSaturate) {
  ContractTime(0) = 100;
  PlayerData::current.lastSessionTime = SecondsAgo(-50);  // saved "in the future"
  manager->LoadExpeditionContractsTime();
  EXPECT_NEAR(ContractTime(0), 150, 1);  // -49.99… s truncate to -49

  const DateTime start = DateTime::FromCivil(1, 1, 1, 0, 0, 0, DateTime::Kind::Local);
  const DateTime end = DateTime::FromCivil(9999, 12, 31, 0, 0, 0, DateTime::Kind::Local);
  EXPECT_EQ(ExpeditionManager::ElapsedSeconds(start, end), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ExpeditionManager::ElapsedSeconds(end, start), std::numeric_limits<int32_t>::min());
  ContractTime(1) = std::numeric_limits<int32_t>::max();
  PlayerData::current.lastSessionTime = end;  // far in the future: the wait cannot wrap around
  manager->LoadExpeditionContractsTime();
  EXPECT_EQ(ContractTime(1), std::numeric_limits<int32_t>::max());
}

}  // namespace
