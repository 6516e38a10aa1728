// Pictures of the expedition's screens at a phone's size against stored references in
// tests/ui/ingame/data: the contract briefing as the run starts (expedition_briefing.png), the run
// HUD with its timer, wave credits and the contract's line (expedition_hud.png), and the report of
// a lost run with the contract's part (expedition_report.png). Expedition 1 under its first
// contract on a fresh record, flown by the autopilot; the ship is lost through its own health.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "HudGolden.h"
#include "ScreensTestSupport.h"
#include "engine/app/DataFolder.h"
#include "expedition/ExpeditionController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "scenes/Autopilot.h"
#include "scenes/ExpeditionAssembly.h"
#include "scenes/PersistentRoot.h"
#include "ui/ingame/UI_Expedition.h"

namespace {

using hud_golden::OffscreenGame;
using Korvel::ExpeditionController;

void RunFor(OffscreenGame& game, double seconds) {
  const double until = game.engine().time().unscaledTime + seconds;
  game.RunUntil([&] { return game.engine().time().unscaledTime >= until; }, seconds + 1);
}

class ExpeditionGoldenTest : public ::testing::Test {
 protected:
  ExpeditionGoldenTest() {
    engine::log::SetStderrLevel(engine::LogLevel::Warning);
    engine::app::SetDataFolder(data.path());
  }
  std::string ShotPath() const { return (data.path() / "shot.png").string(); }

  // Expedition 1 started; its controller there.
  static void StartExpeditionOne(OffscreenGame& game) {
    std::string error;
    ASSERT_TRUE(Korvel::StartExpedition(game.engine(), *screens_test::ShippedContent(), 0, error)) << error;
    ASSERT_TRUE(game.RunUntil([] { return ExpeditionController::instance() != nullptr; }, 2));
  }
  // The autopilot flies, so the ship lasts as long as a player's would.
  static void Fly(OffscreenGame& game) {
    engine::GameObject& bot = game.engine().CreateGameObject("Autopilot");
    bot.AddComponent<Korvel::Autopilot>();
  }
  testing_support::TempFolder data;
};

TEST_F(ExpeditionGoldenTest, Briefing) {
  OffscreenGame game(ShotPath(), 3);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  StartExpeditionOne(game);
  RunFor(game, 1.8);  // the countdown under way, the briefing wiped in
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(ShotPath(), "expedition_briefing.png");
}

TEST_F(ExpeditionGoldenTest, RunHud) {
  OffscreenGame game(ShotPath(), 40);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  StartExpeditionOne(game);
  // Past the first wave period: credits paid, the timer running.
  Fly(game);
  RunFor(game, 36);
  ASSERT_FALSE(ExpeditionController::instance()->Ended());
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(ShotPath(), "expedition_hud.png");
}

TEST_F(ExpeditionGoldenTest, Report) {
  OffscreenGame game(ShotPath(), 60);
  if (game.NoContext()) GTEST_SKIP() << hud_golden::kNoEgl;
  ASSERT_TRUE(game.Started());
  StartExpeditionOne(game);
  Fly(game);
  RunFor(game, 40);
  ExpeditionController& run = *ExpeditionController::instance();
  run.ship->_ShipHealth()->TakeDamage(1000000);
  ASSERT_TRUE(run.Ended());
  RunFor(game, 14);  // every line of the report counted, its buttons in
  ASSERT_TRUE(game.FreezeAndShoot()) << "no picture was written";
  hud_golden::ExpectMatchesReference(ShotPath(), "expedition_report.png");
}

}  // namespace
