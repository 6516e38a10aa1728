// The expedition manager: waiting times aged by the time away after a load and by the time since
// the expedition's StartTime at every save (a clock set back counts as no time), the choice of
// the next contract, and the unlocks.
#include <gtest/gtest.h>

#include <limits>

#include "EngineFixture.h"
#include "core/GameClock.h"
#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "expedition/ExpeditionManager.h"
#include "persistence/GameData.h"

using engine::DateTime;
using Korvel::ContractData;
using Korvel::CorporationName;
using Korvel::ExpeditionManager;
using Korvel::GameClock;
using Korvel::PlayerData;

namespace {

// Built on the game clock, so the result follows GameClock::Advance. A negative argument gives a
// time ahead of now: SecondsAgo(-5000) lies 5000 s in the future.
DateTime SecondsAgo(int64_t seconds) {
  const DateTime now = GameClock::Now();
  return DateTime::FromTicks(now.Ticks() - seconds * DateTime::kTicksPerSecond, DateTime::Kind::Local);
}

// Sets just the corporation and the range of points (CP); the other fields keep their defaults.
std::shared_ptr<ContractData> Contract(CorporationName corporation, int minCP, int maxCP) {
  auto c = std::make_shared<Korvel::ContractScoreData>();
  c->corporationName = corporation;
  c->minCP = minCP;
  c->maxCP = maxCP;
  return c;
}

class ExpeditionManagerTest : public EngineTest {
 protected:
  // The object stays inactive while its components are added and filled, so the manager wakes with
  // the global data and its expeditions in place. The player's rows come after that first frame,
  // and the tests need them: ContractTime and ContractId index straight into them.
  void SetUp() override {
    GameClock::Reset();
    auto& go = engine().CreateGameObject("GlobalObjects");
    go.SetActive(false);
    auto& global = go.AddComponent<Korvel::GlobalData>();
    auto corporations = std::make_shared<Korvel::CorporationsData>();
    for (int i = 0; i < 4; ++i) {
      Korvel::CorporationsData::CorporationData c;
      c.corporationName = CorporationName(i);
      c.id = i;
      corporations->corporationDatas.push_back(c);
    }
    global.corporationsData = corporations;
    auto contracts = std::make_shared<Korvel::ContractsData>();
    // In seconds. The waits of 600 expected after GetNextContract come from here.
    contracts->contractWaitDuration = 600;
    global.contractsData = contracts;
    global.gameData = std::make_shared<Korvel::GamePData>();
    manager = &go.AddComponent<ExpeditionManager>();
    for (int i = 0; i < 2; ++i) {
      auto expedition = std::make_shared<Korvel::ExpeditionData>();
      expedition->id = i;
      // The fixture and the manager share the same object, so a test that edits expeditions[i]
      // changes what the manager reads.
      expeditions.push_back(expedition);
      manager->expeditionDatas.push_back(expedition);
    }
    go.SetActive(true);
    RunFrames(1);
    PlayerData::current.expeditionDatas.Add({});
    PlayerData::current.expeditionDatas.Add({});
    for (int i = 0; i < 4; ++i) PlayerData::current.corporationDatas.Add({});
  }
  // The clock's shift is static and would carry over into the next test after an Advance.
  void TearDown() override { GameClock::Reset(); }
  int32_t& ContractTime(size_t i) { return PlayerData::current.expeditionDatas[i].contractTime; }
  int32_t& ContractId(size_t i) { return PlayerData::current.expeditionDatas[i].contractId; }
  ExpeditionManager* manager = nullptr;
  std::vector<std::shared_ptr<Korvel::ExpeditionData>> expeditions;
};

TEST_F(ExpeditionManagerTest, AWaitSavedAfter100SecondsAndLoadedAfter200AwayLeaves300) {
  ContractTime(0) = 600;
  manager->expeditionDatas[0]->StartTime = SecondsAgo(100);
  ContractTime(1) = 50;  // runs out while the game is closed
  manager->expeditionDatas[1]->StartTime = SecondsAgo(0);
  // Raising the event by hand runs the manager's save step. It takes the time since StartTime off
  // each wait: 600 - 100 = 500, and 50 - 0 = 50.
  Korvel::GameData::OnBeforeSaveData.Invoke();  // what every save raises first
  EXPECT_EQ(ContractTime(0), 500);
  EXPECT_EQ(ContractTime(1), 50);
  // The getter also subtracts the time since StartTime, so the save has to move StartTime to now.
  // Otherwise the same 100 s would count twice and this would read 400.
  EXPECT_EQ(manager->GetContractWaitTimeInSeconds(0), 500);

  // The load subtracts the time away from the saved waits: 500 - 200 = 300, while 50 - 200 = -150
  // is held at 0.
  PlayerData::current.lastSessionTime = SecondsAgo(200);
  manager->LoadExpeditionContractsTime();
  EXPECT_EQ(ContractTime(0), 300);
  EXPECT_EQ(ContractTime(1), 0) << "a wait that ran out is 0, not negative";
  EXPECT_EQ(manager->GetContractWaitTimeInSeconds(1), 0);
  // One second of slack, as the clock may tick between the load and this check.
  EXPECT_LE(ExpeditionManager::ElapsedSeconds(manager->expeditionDatas[0]->StartTime, GameClock::Now()), 1)
      << "the wait runs from the load";
}

TEST_F(ExpeditionManagerTest, AClockSetBackCountsAsNoTimeAwayAndElapsedTimesSaturate) {
  ContractTime(0) = 100;
  // The last session now ends 5000 s after the present, so the time away comes out negative.
  // Subtracted as it stands, it would turn the wait of 100 into 5100.
  PlayerData::current.lastSessionTime = SecondsAgo(-5000);  // saved "in the future"
  manager->LoadExpeditionContractsTime();
  EXPECT_EQ(ContractTime(0), 100) << "the wait neither grows nor shrinks";
  EXPECT_TRUE(log.Contains("THE CLOCK WAS SET BACK"));

  // Set back while the game runs: the running wait stays where it was, also through a save.
  GameClock::Advance(-3600);
  // The load set StartTime to the present, and the clock now stands an hour before it. Taken
  // literally, about -3600 s elapsed would show a wait of 3700.
  EXPECT_EQ(manager->GetContractWaitTimeInSeconds(0), 100);
  Korvel::GameData::OnBeforeSaveData.Invoke();
  EXPECT_EQ(ContractTime(0), 100);

  // The span is over 300 billion seconds, while an int32_t ends near 2.1 billion, so a plain cast
  // would wrap. The reversed call gives the minimum and not 0: ElapsedSeconds keeps the sign, and
  // counting a negative time as none is left to the code that uses it.
  const DateTime start = DateTime::FromCivil(1, 1, 1, 0, 0, 0, DateTime::Kind::Local);
  const DateTime end = DateTime::FromCivil(9999, 12, 31, 0, 0, 0, DateTime::Kind::Local);
  EXPECT_EQ(ExpeditionManager::ElapsedSeconds(start, end), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ExpeditionManager::ElapsedSeconds(end, start), std::numeric_limits<int32_t>::min());
}

TEST_F(ExpeditionManagerTest, TheNextContractGoesToTheNextCorporationByItsPoints) {
  using C = CorporationName;
  struct Case {
    std::vector<std::shared_ptr<ContractData>> list;
    int from;
    int points;  // the player's points with every corporation
    int expected;
    const char* logged;
  };
  // The expected value is an index into the list, the same number that contractId stores. In the
  // fourth case the search leaves Exploria at 0 and reaches Tekforce; 7 points miss its range 0-4
  // and fit 5-10, which gives index 2.
  const Case cases[] = {
      // [A, A, B, B] from 1 moves to B; from 3 the search wraps round to A.
      {{Contract(C::Exploria, 0, 10), Contract(C::Exploria, 0, 10), Contract(C::Tekforce, 0, 10),
        Contract(C::Tekforce, 0, 10)},
       1,
       0,
       2,
       nullptr},
      {{Contract(C::Exploria, 0, 10), Contract(C::Exploria, 0, 10), Contract(C::Tekforce, 0, 10),
        Contract(C::Tekforce, 0, 10)},
       3,
       0,
       0,
       nullptr},
      // [A, B, B] from 2 wraps to index 0.
      {{Contract(C::Exploria, 0, 10), Contract(C::Tekforce, 0, 10), Contract(C::Tekforce, 0, 10)}, 2, 0, 0, nullptr},
      // Within the corporation, the range that holds the player's points.
      {{Contract(C::Exploria, 0, 4), Contract(C::Tekforce, 0, 4), Contract(C::Tekforce, 5, 10)}, 0, 7, 2, nullptr},
      // One corporation only: the same one, by its points.
      {{Contract(C::CUE, 0, 4), Contract(C::CUE, 5, 9)},
       0,
       6,
       1,
       "NEXT CONTRACT NOT FOUND: NO OTHER CORPORATION FOUND !"},
      // 5 points against 0-4 and 6-9: the corporation's first.
      {{Contract(C::Exploria, 0, 4), Contract(C::Velmora, 0, 4), Contract(C::Velmora, 6, 9)},
       0,
       5,
       1,
       "DESIGN ERROR IN CONTRACTS DATA: NO CONTRACT FOUND BETWEEN MIN & MAX CP. NEXT CONTRACT IS FIRST IN LIST"},
  };
  for (const Case& c : cases) {
    expeditions[0]->contracts.assign(c.list.begin(), c.list.end());
    ContractId(0) = c.from;
    // Ends the wait left by the previous case, so the 600 below can only come from this call.
    ContractTime(0) = 0;
    // Every corporation gets the same points, so a case need not say whose points decide.
    for (auto& corporation : PlayerData::current.corporationDatas) corporation.corporationPoints = c.points;
    // Without this, a line logged by an earlier case could satisfy the check below.
    log.Clear();
    manager->GetNextContract(0);
    EXPECT_EQ(ContractId(0), c.expected) << "from " << c.from;
    EXPECT_EQ(manager->GetContractWaitTimeInSeconds(0), 600) << "the wait starts";
    EXPECT_EQ(manager->ContractOf(0), c.list[size_t(c.expected)]);
    // A null entry means the log is not checked, not that it has to be empty.
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
  }
}

TEST_F(ExpeditionManagerTest, TheWaitRunsOnTheGameClockAndASkipEndsIt) {
  expeditions[0]->contracts = {Contract(CorporationName::Exploria, 0, 10), Contract(CorporationName::CUE, 0, 10)};
  manager->GetNextContract(0);
  EXPECT_FALSE(manager->CanLaunchExpedition(0));
  GameClock::Advance(250);
  // 600 - 250 = 350, with no frame run and no save in between: the wait is worked out from the
  // clock when asked for.
  EXPECT_EQ(manager->GetContractWaitTimeInSeconds(0), 350);
  GameClock::Advance(400);
  // 650 s have passed against a wait of 600, and the result stops at 0 instead of -50.
  EXPECT_EQ(manager->GetContractWaitTimeInSeconds(0), 0);
  EXPECT_TRUE(manager->CanLaunchExpedition(0)) << "a wait that ran out offers the contract";

  manager->GetNextContract(0);
  // The first call moved on to index 1, and with two contracts this one wraps back to 0.
  EXPECT_EQ(ContractId(0), 0);
  manager->SkipContractWait(0);
  EXPECT_TRUE(manager->CanLaunchExpedition(0));
}

TEST_F(ExpeditionManagerTest, UnlocksFollowTheConditionsAndANeverScoredExpeditionCounts) {
  // The second expedition opens once the mission in row 0 of the player's levels is complete. That
  // row is added below, not yet completed.
  expeditions[1]->unlockLevelDatas = {
      {Korvel::LevelType::Mission, 0, Korvel::UnlockLevelData::UnlockType::Complete, 0}};
  PlayerData::current.levelDatas.Add({});
  PlayerData::current.expeditionDatas[0].unlocked = true;
  // A score above 0 marks the first expedition as started, so the answers below depend on the
  // second one alone.
  PlayerData::current.expeditionDatas[0].scorePercentage = 0.4f;
  manager->UpdateData();
  EXPECT_FALSE(PlayerData::current.expeditionDatas[1].unlocked);
  EXPECT_FALSE(manager->HasPlayerNotStartedExpeditionAvailable());
  PlayerData::current.levelDatas[0].completed = true;
  // Completing the mission in the record is followed by UpdateData, which is what evaluates the
  // unlock conditions.
  manager->UpdateData();
  EXPECT_TRUE(PlayerData::current.expeditionDatas[1].unlocked);
  EXPECT_TRUE(manager->HasPlayerNotStartedExpeditionAvailable());
  // Takes effect without another UpdateData: the flag is read at the query, and it excludes an
  // expedition that is unlocked and has no score.
  expeditions[1]->inDevelopment = true;
  EXPECT_FALSE(manager->HasPlayerNotStartedExpeditionAvailable());
}

}  // namespace
