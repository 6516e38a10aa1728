/*
 * Checks the component that answers questions from the obstacle and contract catalogs, and the
 * entity manager that creates the player's ship. A test hands small catalogs to Make, and the
 * lookups are built while the object is switched on there, contracts before obstacles. Queries
 * then read those lookups, or fall back to a default and log an error. The star total and the
 * session stamp work on the shared PlayerData::current instead, which the star test expects to
 * start without stars.
 */
#include "EngineFixture.h"
#include "core/EntityManager.h"
#include "core/GlobalData.h"
#include "core/PlayerData.h"

using namespace Korvel;

namespace {
// Probe_CUE is left out on purpose: the tests ask for it when they need a kind the catalog lacks.
std::shared_ptr<ObstaclesData> TwoKinds() {
  auto data = std::make_shared<ObstaclesData>();
  data->obstacleDatas = {{ObstacleName::Ast_S1, ObstaclesData::RotationType::FullRandom, 1.5f},
                         {ObstacleName::Crystal, ObstaclesData::RotationType::RandomYOnly, 2.0f}};
  return data;
}

std::shared_ptr<ContractsData> Contracts() {
  auto data = std::make_shared<ContractsData>();
  data->contractDatas = {{ContractType::CollectCrystal, "Catch crystals", "crystal", {ObstacleName::Crystal}},
                         {ContractType::ClearSector, "Hold on", "sector", {}}};
  return data;
}
}  // namespace

class GlobalDataTest : public EngineTest {
 protected:
  // Authored values are set while the object is still switched off, as a scene builder does.
  GlobalData& Make(std::shared_ptr<ObstaclesData> obstacles, std::shared_ptr<ContractsData> contracts,
                   std::shared_ptr<CorporationsData> corporations = nullptr) {
    auto& obj = engine().CreateGameObject("global data");
    // Switched on from the start, the component would set itself up before it had its catalogs.
    obj.SetActive(false);
    auto& data = obj.AddComponent<GlobalData>();
    data.obstaclesData = std::move(obstacles);
    data.contractsData = std::move(contracts);
    data.corporationsData = std::move(corporations);
    obj.SetActive(true);
    return data;
  }
};

TEST_F(GlobalDataTest, LookupsHandOutTheCatalogsOwnRecords) {
  auto contracts = Contracts();
  auto& data = Make(TwoKinds(), contracts);
  EXPECT_EQ(data.GetObstacleSize(ObstacleName::Crystal), 2.0f);
  EXPECT_EQ(data.GetContractDescription(ContractType::CollectCrystal), "Catch crystals");
  EXPECT_EQ(data.GetContractSprite(ContractType::ClearSector), "sector");
  // Comparing addresses proves that the list is the catalog's own; an equal copy would fail here.
  EXPECT_EQ(&data.GetObstaclesToAdd(ContractType::CollectCrystal), &contracts->contractDatas[0].obstaclesToAdd);
}

TEST_F(GlobalDataTest, MissingObstacleSizeIsOneAndLoggedEachCall) {
  auto& data = Make(TwoKinds(), Contracts());
  EXPECT_EQ(data.GetObstacleSize(ObstacleName::Probe_CUE), 1.0f);
  EXPECT_EQ(data.GetObstacleSize(ObstacleName::Probe_CUE), 1.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WARNING: OBSTACLE SIZE NOT DEFINED FOR : Probe_CUE"));
  // Two calls give two errors, so a miss is not remembered or silenced after the first.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(GlobalDataTest, DuplicateCatalogKeyStopsTheLookupSetUp) {
  auto contracts = Contracts();
  contracts->contractDatas.push_back(contracts->contractDatas[0]);  // CollectCrystal again
  auto& data = Make(TwoKinds(), contracts);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CollectCrystal appears twice"));
  // The obstacle lookup comes after the contracts and is not built.
  EXPECT_TRUE(data.obstaclesDataDic().empty());
  // The catalog gives Ast_S1 a size of 1.5, so 1.0 can only be the fallback for a missing entry.
  EXPECT_EQ(data.GetObstacleSize(ObstacleName::Ast_S1), 1.0f);
}

TEST_F(GlobalDataTest, TotalStarsSumsThePlayersMissions) {
  EXPECT_EQ(GlobalData::GetTotalPlayerStars(), 0);
  for (int stars : {3, 0, 2}) PlayerData::current.levelDatas.Add({true, stars > 0, 0, stars});
  EXPECT_EQ(GlobalData::GetTotalPlayerStars(), 5);
}

TEST_F(GlobalDataTest, SaveHookStampsTheSessionTime) {
  auto& data = Make(TwoKinds(), Contracts());
  // An old date makes sure the check below can pass only if the hook writes a new one.
  PlayerData::current.lastSessionTime = engine::DateTime::FromCivil(2001, 1, 1, 0, 0, 0, engine::DateTime::Kind::Local);
  const auto before = engine::DateTime::Now();
  data.OnSaveData();
  // Equality is allowed because both times may fall on the same clock tick.
  EXPECT_GE(PlayerData::current.lastSessionTime.Ticks(), before.Ticks());
  EXPECT_EQ(PlayerData::current.lastSessionTime.GetKind(), engine::DateTime::Kind::Local);
}

TEST_F(GlobalDataTest, EntityManagerCreatesTheShipAndAnswersRotationTypes) {
  auto& obj = engine().CreateGameObject("entities");
  obj.SetActive(false);
  auto& manager = obj.AddComponent<EntityManager>();
  manager.obstaclesData = TwoKinds();
  manager.playerTemplate = {"Ship", [](engine::GameObject& root) { root.transform().SetPosition({0, 0, -4}); }};
  obj.SetActive(true);

  // No frame has run yet: the ship must exist as soon as the manager is switched on.
  engine::GameObject* ship = manager.PlayerInstance();
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->transform().position(), engine::Vec3(0, 0, -4));
  EXPECT_EQ(ship->transform().parent(), nullptr);
  EXPECT_EQ(manager.GetObstacleRotationType(ObstacleName::Crystal), ObstaclesData::RotationType::RandomYOnly);
  // A kind without an entry is answered with NoRandom, and the error checked below names it.
  EXPECT_EQ(manager.GetObstacleRotationType(ObstacleName::Probe_CUE), ObstaclesData::RotationType::NoRandom);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Probe_CUE"));
}
