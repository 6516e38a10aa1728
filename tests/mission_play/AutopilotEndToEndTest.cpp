// The autopilot plays shipped missions headless, through the firing area and the HUD's weapon
// buttons, to a victory.
#include <gtest/gtest.h>

#include "MissionContent.h"
#include "core/PlayerData.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/UISystem.h"
#include "scenes/MissionRun.h"
#include "services/SoundManager.h"

namespace {

// Runs whole missions through RunHeadlessMission and judges them by the result it fills, by sound
// play counts and by the UI's counters. Each test fills a MissionRunSettings, hands over the
// shared shipped content and checks the outcome once the call returns; a refused run returns false
// and leaves its reason in the error string. What the result does not hold is sampled during the
// run by an observe callback. Levels are indexed from 0, while the JSON line and the error text
// number missions from 1.
TEST(AutopilotEndToEnd, MissionOneIsWonAndBooked) {
  auto content = mission_test::ShippedContent();
  ASSERT_FALSE(content->levelDatas.empty());
  const Korvel::LevelData& level = *content->levelDatas[0];
  Korvel::MissionRunSettings settings;
  settings.levelID = 0;
  settings.seed = 7;
  Korvel::MissionRunResult result;
  std::string error;
  ASSERT_TRUE(Korvel::RunHeadlessMission(content, settings, result, error)) << error;
  ASSERT_TRUE(result.finished);
  EXPECT_TRUE(result.victory);
  EXPECT_GT(result.stars, 0);
  EXPECT_GT(result.score, 0);
  // Checkpoints count from 0, so a won level of 5 waves ends at checkpoint 4, and the credits
  // below pay checkpointCredit 4 times.
  EXPECT_EQ(result.checkpoint, int(level.waveDatas.size()) - 1);
  EXPECT_TRUE(result.recordCompleted);
  EXPECT_EQ(result.recordStars, result.stars);
  EXPECT_EQ(result.recordHighScore, result.score);
  // Every checkpoint, the first completion, three stars if earned, and the score's share.
  const int expected = level.checkpointCredit * result.checkpoint + level.primeCredit +
                       (result.stars == 3 ? level.starsCredit : 0) + int(level.ScoreRatio() * float(result.score));
  EXPECT_EQ(result.creditsEarned, expected);
  // Equality with the earnings alone also means that the run began with 0 credits, with no balance
  // carried in from an earlier test.
  EXPECT_EQ(Korvel::PlayerData::current.credits, expected) << "the record the run left behind";

  const std::string line = Korvel::MissionResultJson(result, 0, 7);
  // Searching backwards from position 0 can match at the very start and nowhere else, so a result
  // of 0 means that the line begins with this text.
  EXPECT_EQ(line.rfind("{\"mission\": 1, \"seed\": 7, \"result\": \"victory\"", 0), 0u) << line;
}

TEST(AutopilotEndToEnd, ItSavesTheFullCannonsBeamForARushAndFiresMissilesAtBigAsteroids) {
  Korvel::MissionRunSettings settings;
  settings.levelID = 9;  // big asteroids, and rushes dense enough for the beam
  settings.seed = 3;
  int beams = 0, missiles = 0;
  auto observe = [&](engine::App&, double) {
    // Keeping the highest count makes the checks independent of whether the counts are reset
    // before the run returns.
    beams = std::max(beams, Korvel::SoundManager::PlayCount("laser_beam"));
    missiles = std::max(missiles, Korvel::SoundManager::PlayCount("missile_launch"));
  };
  Korvel::MissionRunResult result;
  std::string error;
  ASSERT_TRUE(Korvel::RunHeadlessMission(mission_test::ShippedContent(), settings, result, error, observe)) << error;
  EXPECT_TRUE(result.victory);
  EXPECT_GE(beams, 1);
  EXPECT_GE(missiles, 4);
}

TEST(AutopilotEndToEnd, WithoutThePilotTheShipIsLost) {
  Korvel::MissionRunSettings settings;
  settings.autoplay = false;
  Korvel::MissionRunResult result;
  std::string error;
  ASSERT_TRUE(Korvel::RunHeadlessMission(mission_test::ShippedContent(), settings, result, error));
  // Nobody fires: the rocks that hit the ship sink it.
  EXPECT_TRUE(result.finished);
  EXPECT_EQ(result.score, 0);
  EXPECT_FALSE(result.victory);
  EXPECT_FALSE(result.recordCompleted);
}

TEST(AutopilotEndToEnd, AHeadlessRunLaysOutItsScreensButDrawsAndPaintsNothing) {
  Korvel::MissionRunSettings settings;
  // Long enough for the pilot to score; this test does not ask for a finished mission.
  settings.maxSimSeconds = 20;
  const engine::ui::UIResources& pictures = engine::ui::UIResources::Get();
  // The picture store is shared by the whole process, so the count before the run is the baseline,
  // not 0.
  const int paintedBefore = pictures.paintedSprites();
  int layouts = 0, drawBuilds = 0;
  auto observe = [&](engine::App&, double) {
    // Without a UI system the last sampled values stay, so the checks after the run do not need
    // the UI to be alive still.
    if (const engine::ui::UISystem* ui = engine::ui::UISystem::Find()) {
      layouts = ui->counters().layouts;
      drawBuilds = ui->counters().drawBuilds;
    }
  };
  Korvel::MissionRunResult result;
  std::string error;
  ASSERT_TRUE(Korvel::RunHeadlessMission(mission_test::ShippedContent(), settings, result, error, observe)) << error;
  EXPECT_GT(result.score, 0) << "the pilot played through the HUD";
  EXPECT_GT(layouts, 0) << "touches need the screens laid out";
  EXPECT_EQ(drawBuilds, 0);
  EXPECT_EQ(pictures.paintedSprites(), paintedBefore);
  EXPECT_GT(pictures.unpaintedSprites(), 0) << "the HUD's and the loading screen's pictures are registered";
}

TEST(AutopilotEndToEnd, AMissionOutsideTheCatalogIsRefused) {
  Korvel::MissionRunSettings settings;
  settings.levelID = 99;
  Korvel::MissionRunResult result;
  std::string error;
  EXPECT_FALSE(Korvel::RunHeadlessMission(mission_test::ShippedContent(), settings, result, error));
  EXPECT_NE(error.find("no mission 100"), std::string::npos) << error;
}

}  // namespace
