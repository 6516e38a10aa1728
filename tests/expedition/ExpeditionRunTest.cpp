// An expedition flown in the real game scene (headless): the waves loop past succeedWaveCount,
// credits come at each wave period, the score reaches 1 once the success waves are survived; a
// continue after the ship is lost resumes at the start of the lost wave with the contract's
// progress kept; leaving moves on to the next contract and starts its wait.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ShippedContent.h"
#include "core/PlayerData.h"
#include "core/SceneReferences.h"
#include "expedition/ContractController.h"
#include "expedition/ContractProgress.h"
#include "expedition/ExpeditionController.h"
#include "expedition/ExpeditionManager.h"
#include "expedition/ExpeditionProgress.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "scenes/Autopilot.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"

using namespace Korvel;

namespace {

class ExpeditionRunTest : public EngineTest {
 protected:
  void SetUp() override {
    content = test_support::ShippedContent();
    CreatePersistentRoot(engine(), content);
    PreparePlayerRecord(*content);
    RegisterGameScene(engine(), content, GameSceneSettings{.visuals = false});
    // The autopilot keeps the ship alive until the test loses it.
    engine::GameObject& bot = engine().CreateGameObject("Autopilot");
    bot.AddComponent<Autopilot>();
    engine::DontDestroyOnLoad(bot);
  }
  ExpeditionController& Fly(int id) {
    std::string error;
    EXPECT_TRUE(StartExpedition(engine(), *content, id, error)) << error;
    RunFrames(3);
    return *ExpeditionController::instance();
  }
  void LoseShip(ExpeditionController& run) {
    ShipHealth* health = run.ship->_ShipHealth();
    health->TakeDamage(health->MaxHealth() * 10);
    RunFrames(2);
  }
  std::shared_ptr<const Content> content;
};

TEST_F(ExpeditionRunTest, WavesLoopCreditsComeEachPeriodAndTheScoreReachesOne) {
  ExpeditionController& run = Fly(0);
  const ExpeditionData& data = *run.expeditionData;
  const int credits = PlayerData::current.credits;
  int periods = 0;
  run.OnWaveCompletedCredits.Subscribe(&run, [&](int) { ++periods; });
  // The countdown, then the success waves and two more.
  const float seconds = run.startDelay + run.waveDuration * float(data.succeedWaveCount + 2) + 1;
  RunSeconds(seconds);
  EXPECT_EQ(periods, data.succeedWaveCount + 2);
  EXPECT_GE(run.totalWaveCount, data.succeedWaveCount + 1);
  EXPECT_GE(run.currentWave, data.succeedWaveCount) << "past the last wave the run goes on from succeedWaveCount";
  EXPECT_LT(run.currentWave, int(data.waves.size()));
  EXPECT_GT(run.GetScorePercentage(), 1);
  int paid = 0;
  for (int w = 0; w < periods; ++w) paid += data.waves[size_t(std::min(w, int(data.waves.size()) - 1))].credits;
  EXPECT_EQ(run.CreditsWon, paid);
  EXPECT_GE(PlayerData::current.credits - credits, paid);  // and the contract's reward, if done

  ASSERT_FALSE(run.Ended()) << "the autopilot lost the ship";
  LoseShip(run);
  EXPECT_TRUE(run.Ended());
  const auto& record = PlayerData::current.expeditionDatas[0];
  EXPECT_FLOAT_EQ(record.bestTime, run.Timer);
  EXPECT_FLOAT_EQ(record.scorePercentage, run.GetScorePercentage());
}

TEST_F(ExpeditionRunTest, AContinueResumesAtTheLostWaveWithTheContractsProgressAndLeavingStartsTheWait) {
  ExpeditionController& run = Fly(0);
  ASSERT_TRUE(ContractController::instance()->CurrentContract());
  RunSeconds(run.startDelay + run.waveDuration * 2.5f);
  const int wave = run.currentWave;
  const int completed = run.totalWaveCount;
  const int savedScore = ContractProgress::Score();
  EXPECT_TRUE(ContractProgress::ProgressSaved());
  LoseShip(run);
  run.RequestContinue();
  run.RequestContinue();  // a second request changes nothing
  RunUntil([&] { return ExpeditionController::instance() && ExpeditionController::instance() != &run; }, 10);
  RunFrames(3);
  ExpeditionController& resumed = *ExpeditionController::instance();
  EXPECT_EQ(resumed.currentWave, wave);
  EXPECT_EQ(resumed.totalWaveCount, completed);
  EXPECT_NEAR(resumed.Timer, resumed.waveDuration * float(completed), 0.2f) << "the whole periods completed";
  EXPECT_FALSE(resumed.stopTimer) << "no countdown";
  EXPECT_EQ(ContractProgress::Score(), savedScore);

  LoseShip(resumed);
  const int contractBefore = PlayerData::current.expeditionDatas[0].contractId;
  resumed.Home();
  RunFrames(2);
  ExpeditionManager* manager = ExpeditionManager::Instance();
  EXPECT_GT(manager->GetContractWaitTimeInSeconds(0), 7000);
  EXPECT_NE(PlayerData::current.expeditionDatas[0].contractId, contractBefore);
  EXPECT_FALSE(manager->CanLaunchExpedition(0));
  EXPECT_EQ(ExpeditionProgress::instance()->SavedProgress().timer, 0);
}

}  // namespace
