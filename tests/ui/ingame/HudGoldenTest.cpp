// Pictures of the mission HUD at a phone's size against stored references: mid-wave (a harmed
// ship, the cannon at full power, missiles loaded, a score gain popping) and the checkpoint
// panel once its counts are done.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "GameSceneTest.h"
#include "HudGolden.h"
#include "economy/ShopManager.h"
#include "engine/app/DataFolder.h"
#include "mission/PlayerController.h"
#include "mission/ScoreController.h"
#include "mission/TurretLaser.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_Checkpoint.h"
#include "ui/ingame/UI_Player.h"

namespace {

using hud_golden::OffscreenGame;

class HudGoldenTest : public ::testing::Test {
 protected:
  HudGoldenTest() {
    engine::log::SetStderrLevel(engine::LogLevel::Warning);
    engine::app::SetDataFolder(data.path());
  }
  void Play(OffscreenGame& game, std::shared_ptr<const Korvel::LevelData> level) {
    Korvel::LevelManager::currentLevel = std::move(level);
    Korvel::LevelProgress::instance()->ResetProgress();
    game.engine().LoadScene(Korvel::SceneReferences::GameScene);
  }
  // The pictures are of the HUD alone: the pause button and the end screens have their own.
  static void HideEndScreens(OffscreenGame& game) {
    if (engine::GameObject* screens = game.engine().Find("EndScreens")) screens->SetActive(false);
  }
  std::string ShotPath(const char* name) const { return (data.path() / name).string(); }
  testing_support::TempFolder data;
};

TEST_F(HudGoldenTest, HudMidWave) {
  OffscreenGame game(ShotPath("shot.png"), 12);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  // One wave whose rock stays parked far up the field: the wave goes on.
  auto level = mission_test::EmptyWavesMission();
  level->waveDatas.resize(1);
  Korvel::ObstacleProperty rock = mission_test::Group(1);
  rock.curve = engine::KeyedCurve::Linear(0.5f, 0.6f, 0.5f, 0.6f);
  level->waveDatas[0].obstacles = {rock};
  Play(game, level);
  ASSERT_TRUE(game.RunUntil([] { return Korvel::GameController::instance() != nullptr; }, 5));
  Korvel::GameController& controller = *Korvel::GameController::instance();
  ASSERT_TRUE(game.RunUntil([&] { return controller.playerController.Get() != nullptr; }, 5));
  Korvel::UI_Player& hud = *Korvel::MissionHudOf(controller)->player;
  // The countdown is over and the weapons have faded in.
  ASSERT_TRUE(game.RunUntil([&] { return hud.weaponGroup->alpha() >= 1; }, 10));
  HideEndScreens(game);
  Korvel::Ship& ship = *controller.ship;
  // The launchers' own loading would move the missile gauge from frame to frame; the picture
  // shows a set count instead.
  for (auto& launcher : ship.turretMissiles)
    if (launcher && &launcher->gameObject() != &ship.gameObject()) launcher->gameObject().SetActive(false);

  const double start = game.engine().time().time;
  ship.shipHealth->TakeDamage(ship.shipHealth->MaxHealth() * 0.4f);
  Korvel::TurretLaser& cannon = *ship.turretLaser;
  cannon.power = cannon.powerDuration;
  cannon.UpdatePowerEvent.Invoke(1, false);
  hud.UpdateMissileAmmo(2, 3);
  hud.UpdateLoadAmmo(1.5f, 5);
  ASSERT_TRUE(game.RunUntil([&] { return game.engine().time().time >= start + 0.6; }, 5));  // the hit's flash is over
  Korvel::ScoreController::instance()->AddScore(1250);
  ASSERT_TRUE(game.RunUntil([&] { return game.engine().time().time >= start + 0.8; }, 5));
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(ShotPath("shot.png"), "hud_midwave.png");
}

TEST_F(HudGoldenTest, CheckpointPanel) {
  OffscreenGame game(ShotPath("shot.png"), 12);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  auto level = mission_test::EmptyWavesMission();  // waves that end as soon as they begin
  for (auto& wave : level->waveDatas) wave.waveScore = 100;
  Play(game, level);
  ASSERT_TRUE(game.RunUntil([] { return Korvel::GameController::instance() != nullptr; }, 5));
  // Once the scene has started (the score keeper has taken the saved score by then).
  const double loaded = game.engine().time().time;
  ASSERT_TRUE(game.RunUntil([&] { return game.engine().time().time >= loaded + 0.5; }, 5));
  HideEndScreens(game);
  Korvel::ScoreController::instance()->AddScore(60);
  double opened = -1;
  Korvel::GameController::instance()->CheckpointReachedEvent.Subscribe([&] { opened = game.engine().time().time; });
  ASSERT_TRUE(game.RunUntil([&] { return opened >= 0; }, 10));
  // Every count and sweep is done; only the line light still climbs.
  ASSERT_TRUE(game.RunUntil([&] { return game.engine().time().time >= opened + 2.5; }, 5));
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(ShotPath("shot.png"), "hud_checkpoint.png");
}

}  // namespace

// The ship in the game scene wearing a bought skin: Forge's black and orange chevrons with
// orange glowing lines on its three turrets, and the cannon's emitters in orange.
TEST_F(HudGoldenTest, ShipWearingItsSkin) {
  OffscreenGame game(ShotPath("shot.png"), 6, true);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  Korvel::PlayerData::current.credits = 2500;
  ASSERT_EQ(Korvel::ShopManager::Instance()->BuySkinWithCredits(2), Korvel::ShopManager::Purchase::Bought);
  Play(game, mission_test::ParkedRockMission());
  ASSERT_TRUE(game.RunUntil([] { return Korvel::GameController::instance() != nullptr; }, 5));
  const double loaded = game.engine().time().time;
  // The ship has flown in and rests.
  ASSERT_TRUE(game.RunUntil([&] { return game.engine().time().time >= loaded + 2.5; }, 5));
  HideEndScreens(game);
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(ShotPath("shot.png"), "ship_skin_forge.png");
}
