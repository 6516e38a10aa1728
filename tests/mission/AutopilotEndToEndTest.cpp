// The autopilot plays shipped missions headless, through the firing area and the HUD's weapon
// buttons, to a victory.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ShippedContent.h"
#include "core/PlayerData.h"
#include "engine/app/App.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/UISystem.h"
#include "mission/ScoreController.h"
#include "scenes/Autopilot.h"
#include "scenes/MissionRun.h"
#include "services/SoundManager.h"

namespace {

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
  EXPECT_EQ(result.checkpoint, int(level.waveDatas.size()) - 1);
  EXPECT_TRUE(result.recordCompleted);
  EXPECT_EQ(result.recordStars, result.stars);
  EXPECT_EQ(result.recordHighScore, result.score);
  // Every checkpoint, the first completion, three stars if earned, and the score's share.
  const int expected = level.checkpointCredit * result.checkpoint + level.primeCredit +
                       (result.stars == 3 ? level.starsCredit : 0) + int(level.ScoreRatio() * float(result.score));
  EXPECT_EQ(result.creditsEarned, expected);
  EXPECT_EQ(Korvel::PlayerData::current.credits, expected) << "the record the run left behind";
  EXPECT_EQ(result.unlaunched, 0) << "every obstacle of the mission came before the victory";

  const std::string line = Korvel::MissionResultJson(result, 0, 7);
  EXPECT_EQ(line.rfind("{\"mission\": 1, \"seed\": 7, \"result\": \"victory\"", 0), 0u) << line;
  EXPECT_NE(line.find(", \"unlaunched\": 0}"), std::string::npos) << line;
}

// Mission 7 used to end its waves while a group was still launching: the rest came during the
// checkpoint pause, with the weapons off, and hit the ship.
TEST(AutopilotEndToEnd, NoObstacleComesDuringACheckpointPause) {
  Korvel::MissionRunSettings settings;
  settings.levelID = 6;
  settings.seed = 1;
  Korvel::MissionRunResult result;
  std::string error;
  ASSERT_TRUE(Korvel::RunHeadlessMission(mission_test::ShippedContent(), settings, result, error)) << error;
  EXPECT_TRUE(result.victory);
  EXPECT_EQ(result.checkpointHits, 0);
  EXPECT_EQ(result.unlaunched, 0);
}

// On a phone's screen the pause button sits where the autopilot aims at obstacles high on the
// right; mission 10 on 390 x 844 once paused itself that way about 64 s in.
TEST(AutopilotEndToEnd, OnAPhoneScreenItNeverPressesThePauseButton) {
  Korvel::MissionRunSettings settings;
  settings.levelID = 9;
  settings.seed = 2;
  settings.screenWidth = 390;
  settings.screenHeight = 844;
  settings.maxSimSeconds = 80;
  Korvel::MissionRunResult result;
  std::string error;
  ASSERT_TRUE(Korvel::RunHeadlessMission(mission_test::ShippedContent(), settings, result, error)) << error;
  EXPECT_FALSE(result.paused);
  EXPECT_GE(result.simSeconds, 80 - 0.1) << "game time ran on to the end of the run";
}

// The frames on which mission 1's score rose: when and in which order the pilot's shots landed.
std::vector<int64_t> ScoreFrames(uint64_t seed) {
  Korvel::MissionRunSettings settings;
  settings.levelID = 0;
  settings.seed = seed;
  std::vector<int64_t> frames;
  int last = 0;
  auto observe = [&](engine::App& app, double) {
    const Korvel::ScoreController* score = Korvel::ScoreController::instance();
    if (score && score->Score() != last) {
      last = score->Score();
      frames.push_back(app.frames());
    }
  };
  Korvel::MissionRunResult result;
  std::string error;
  EXPECT_TRUE(Korvel::RunHeadlessMission(mission_test::ShippedContent(), settings, result, error, observe)) << error;
  EXPECT_TRUE(result.victory);
  return frames;
}

TEST(AutopilotEndToEnd, TheSeedChangesHowMissionOneIsPlayedAndTheSameSeedPlaysItAgain) {
  const std::vector<int64_t> one = ScoreFrames(1);
  EXPECT_FALSE(one.empty());
  EXPECT_NE(one, ScoreFrames(2)) << "the pilot's reaction times follow the seed";
  EXPECT_EQ(one, ScoreFrames(1));
}

TEST(AutopilotEndToEnd, ItSavesTheFullCannonsBeamForARushAndFiresMissilesAtBigAsteroids) {
  Korvel::MissionRunSettings settings;
  settings.levelID = 9;  // big asteroids, and rushes dense enough for the beam
  settings.seed = 1;      // a seed that wins it (mission 10 is lost on some seeds)
  int beams = 0, missiles = 0;
  auto observe = [&](engine::App&, double) {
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
  settings.levelID = 0;  // mission 1: its last streams are aimed straight at the ship
  settings.autoplay = false;
  Korvel::MissionRunResult result;
  std::string error;
  ASSERT_TRUE(Korvel::RunHeadlessMission(mission_test::ShippedContent(), settings, result, error));
  // Nobody fires: the rocks that hit the ship sink it.
  EXPECT_TRUE(result.finished);
  EXPECT_EQ(result.score, 0);
  EXPECT_FALSE(result.victory);
  EXPECT_FALSE(result.recordCompleted);
  // What the line reports of it: the hits and the hull at zero.
  EXPECT_GT(result.hits, 1);
  EXPECT_FLOAT_EQ(result.minHealth, 0);
  EXPECT_GT(result.maxHealth, 0);
}

TEST(AutopilotEndToEnd, AHeadlessRunLaysOutItsScreensButDrawsAndPaintsNothing) {
  Korvel::MissionRunSettings settings;
  settings.maxSimSeconds = 20;
  const engine::ui::UIResources& pictures = engine::ui::UIResources::Get();
  const int paintedBefore = pictures.paintedSprites();
  const uint64_t texturesBefore = engine::Texture::paintedCount();
  int layouts = 0, drawBuilds = 0;
  auto observe = [&](engine::App&, double) {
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
  EXPECT_EQ(engine::Texture::paintedCount(), texturesBefore) << "no surface texture of a rock, hull or skin";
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

// Where the finger goes when the aim falls on a control or off the screen: back along the line
// from the turret, to just before it meets the control or the edge (the same heading).
TEST(AutopilotFinger, StaysOnTheLineFromTheTurretAndOffTheControls) {
  using engine::Vec2;
  using engine::ui::Rect;
  const Rect screen{0, 0, 390, 844};
  const Rect pause{300, 740, 80, 80}, below{300, 660, 80, 80}, beam{300, 10, 80, 80};
  const Vec2 turret{195, 100};
  struct Case {
    const char* what;
    Vec2 from, to;
    std::vector<Rect> avoid;
    std::optional<Vec2> expected;
  };
  const Case cases[] = {
      {"clear aim", turret, {100, 500}, {pause, beam}, Vec2{100, 500}},
      {"on the pause button", turret, {340, 780}, {pause, beam}, Vec2{331.5f, 740}},
      {"on the beam button, entered from its side", turret, {340, 50}, {pause, beam}, Vec2{300, 63.8f}},
      {"past the two stacked controls", turret, {340, 780}, {pause, below, beam}, Vec2{314.4f, 660}},
      {"above the screen", turret, {195, 2000}, {pause, beam}, Vec2{195, 844}},
      {"from inside the control it aims at", {340, 780}, {350, 790}, {pause}, std::nullopt},
      {"from below the screen", {195, -20}, {100, 500}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Vec2> got = Korvel::Autopilot::ClearPointTowards(c.from, c.to, screen, c.avoid);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_NEAR(got->x, c.expected->x, 1.5f);
    EXPECT_NEAR(got->y, c.expected->y, 1.5f);
    EXPECT_TRUE(screen.Contains(*got));
    for (const Rect& box : c.avoid) EXPECT_FALSE(box.Contains(*got)) << got->x << ", " << got->y;
    // On the line from the turret: the same heading.
    const Vec2 a = c.to - c.from, b = *got - c.from;
    EXPECT_NEAR((a.x * b.y - a.y * b.x) / glm::length(a), 0, 0.01f);
  }
}

}  // namespace
