// Usage statistics over a scripted run of the game: the events and their keys in the statistics
// file, the data-privacy window of the very first start with game time standing still behind
// it, and an opt-out that stops every event at once and for the next starts.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LauncherTestSupport.h"
#include "flow/AnalyticsManager.h"
#include "flow/OptOutHandler.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "scenes/AutoplayOnwards.h"
#include "scenes/ControlLookup.h"
#include "scenes/HudAssembly.h"
#include "scenes/PersistentRoot.h"
#include "ui/ingame/UI_Victory.h"

namespace {

using Korvel::SceneReferences;

class UsageStatisticsTest : public launcher_test::GameStartsTest {
 protected:
  std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> out;
    std::ifstream in(dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : Events()) names.push_back(e["name"].get<std::string>());
    return names;
  }
  Korvel::OptOutHandler* Window() { return Korvel::AnalyticsManager::Instance()->optOutHandler.Get(); }
};

TEST_F(UsageStatisticsTest, AFirstStartPlayedToVictoryAndHomeThenAnOptOutThatStopsEverything) {
  Start();
  Korvel::AddAutopilot(engine(), false);
  ASSERT_TRUE(RunUntilIn(SceneReferences::GameScene));
  ASSERT_TRUE(RunUntil([&] { return Korvel::OpenPrivacyWindow() != nullptr; }, 3));
  EXPECT_EQ(engine().time().timeScale, 0) << "the game stands still behind the window";
  // The mission's first frame comes before the loader reports the game started.
  EXPECT_EQ(Names(), (std::vector<std::string>{"level_start", "game_start"}));
  const double gameTime = engine().time().time;
  RunFrames(60);
  EXPECT_EQ(engine().time().time, gameTime);
  Window()->continueButton->Press();
  EXPECT_FALSE(Korvel::OpenPrivacyWindow());
  EXPECT_EQ(engine().time().timeScale, 1);

  // The autopilot wins mission 1; home from the victory screen.
  ASSERT_TRUE(RunUntil([] { return Korvel::GameController::instance()->gameStop; }, 600));
  ASSERT_TRUE(Korvel::GameController::instance()->levelCompleted);
  RunFrames(200);
  Korvel::MissionHudOf(*Korvel::GameController::instance())->victory->continueButton->Press();
  ASSERT_TRUE(RunUntilIn(SceneReferences::MenuScene));

  const std::vector<nlohmann::json> events = Events();
  // The autopilot's flawless victory also unlocks an achievement.
  ASSERT_EQ(Names(), (std::vector<std::string>{"level_start", "game_start", "achievement_unlocked",
                                               "Complete: Mission 1", "Quit: Mission 1"}));
  EXPECT_EQ(events[1]["kind"], "standard");
  EXPECT_EQ(events[0]["parameters"], (nlohmann::json{{"level_name", "Mission 1"}}));
  EXPECT_EQ(events[3]["kind"], "custom");
  const nlohmann::json& complete = events[3]["parameters"];
  ASSERT_EQ(complete.size(), 2u);
  EXPECT_EQ(complete.begin().key(), "score percentage") << "the keys in their order";
  EXPECT_GT(complete["score percentage"].get<double>(), 0);
  EXPECT_GE(complete["stars"].get<int>(), 1);
  const int checkpoints = int(launcher_test::ShippedContent()->levelDatas[0]->waveDatas.size()) - 1;
  EXPECT_EQ(events[4]["parameters"], (nlohmann::json{{"checkpoints", checkpoints}})) << "every checkpoint passed";

  // Opting out from the window (opened again here): nothing more is written, in this run or the next.
  Window()->Open();
  Window()->optOutButton->Press();
  EXPECT_TRUE(log.Contains("USAGE STATISTICS: OPTED OUT"));
  Window()->continueButton->Press();
  std::string error;
  ASSERT_TRUE(Korvel::StartMission(engine(), *launcher_test::ShippedContent(), 0, error));
  ASSERT_TRUE(RunUntilIn(SceneReferences::GameScene));
  RunFrames(30);
  Quit();
  Start();
  ASSERT_TRUE(RunUntilIn(SceneReferences::MenuScene));
  RunFrames(120);
  EXPECT_FALSE(Korvel::OpenPrivacyWindow()) << "shown on the very first start only";
  EXPECT_EQ(Events().size(), events.size());
}

}  // namespace
