// The campaign autopilot on the real game, from the launcher on a fresh record, by touches.
#include <gtest/gtest.h>

#include "LauncherTestSupport.h"
#include "core/PlayerData.h"
#include "engine/core/GameObject.h"
#include "scenes/Autopilot.h"
#include "scenes/CampaignPilot.h"

namespace launcher_test {
namespace {

class CampaignPilotTest : public GameStartsTest {
 protected:
  Korvel::CampaignPilot& StartCampaign(int maxRuns) {
    Start();
    engine::GameObject& bot = engine().CreateGameObject("Campaign");
    bot.AddComponent<Korvel::Autopilot>();
    auto& pilot = bot.AddComponent<Korvel::CampaignPilot>();
    pilot.content = ShippedContent();
    pilot.maxRuns = maxRuns;
    // Collects the pilot's report lines for the checks instead of printing them. It captures the
    // fixture, which therefore has to outlive the pilot.
    pilot.print = [this](const std::string& line) { lines.push_back(line); };
    // The pilot plays across the launcher, game and menu scenes; without this it would be
    // destroyed at the first scene change.
    engine::DontDestroyOnLoad(bot);
    return pilot;
  }
  std::vector<std::string> lines;
};

bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

TEST_F(CampaignPilotTest, PlaysTheFirstMissionThenTheNextOneFromTheMap) {
  Korvel::CampaignPilot& pilot = StartCampaign(2);
  ASSERT_TRUE(RunUntil([&] { return pilot.Finished(); }, 600));
  // The very first start goes straight into mission 1; mission 2 is chosen on the map by touch.
  ASSERT_EQ(lines.size(), 3u);
  // The comma in the searched text closes the number, so mission 1 cannot be confused with 10 or
  // 12.
  EXPECT_TRUE(Has(lines[0], "\"mission\": 1,") && Has(lines[0], "\"result\": \"victory\"")) << lines[0];
  EXPECT_TRUE(Has(lines[1], "\"mission\": 2,") && Has(lines[1], "\"result\": \"victory\"")) << lines[1];
  // Reaching `maxRuns` ends the campaign with this summary, reported as "stuck" though both
  // missions were won. Two run lines and the summary make the three lines expected above.
  EXPECT_TRUE(Has(lines[2], "\"campaign\": \"stuck\"") && Has(lines[2], "\"runs\": 2,") &&
              Has(lines[2], "\"missionsCompleted\": 2,") && Has(lines[2], "bound of 2 runs"))
      << lines[2];
  // Index 2 is the third scene visited. At least one more must follow it, since the second mission
  // is flown after the menu.
  EXPECT_TRUE(scenes.size() >= 4 && scenes[2] == "Menu") << "the second mission was not reached through the menu";
  // Index 1 is mission 2, as the list counts from 0.
  EXPECT_TRUE(Korvel::PlayerData::current.levelDatas[1].completed);
}

TEST_F(CampaignPilotTest, FliesTheExpeditionThatAVictoryOpensThroughItsMarkerAndPanel) {
  // A record with missions 1 to 5 won: mission 6 is next, and its victory opens expedition 2.
  Start();
  ASSERT_TRUE(RunUntilIn(Korvel::SceneReferences::GameScene));
  // Indexes 0 to 4 are missions 1 to 5. The next line unlocks index 5, mission 6, without
  // completing it, which makes it the one to play.
  for (size_t i = 0; i < 5; ++i) Korvel::PlayerData::current.levelDatas[i] = {true, true, 100, 3};
  Korvel::PlayerData::current.levelDatas[5].unlocked = true;
  // The changed record has to be in place before the pilot's own start, so this session is ended
  // and `StartCampaign` begins another.
  Quit();
  StartCampaign(2);
  ASSERT_TRUE(RunUntil([&] { return lines.size() >= 2; }, 1200)) << ::testing::PrintToString(lines);
  EXPECT_TRUE(Has(lines[0], "\"mission\": 6,") && Has(lines[0], "\"result\": \"victory\"")) << lines[0];
  // The defeat is expected here: the test is about reaching the expedition and leaving it again,
  // not winning it. The reported wait of 7200 seconds is two hours.
  EXPECT_TRUE(Has(lines[1], "\"expedition\": 2,") && Has(lines[1], "\"result\": \"defeat\"") &&
              Has(lines[1], "\"contractWaitSeconds\": 7200"))
      << lines[1];
  EXPECT_EQ(Scene(), Korvel::SceneReferences::MenuScene) << "the run was left for the menu";
  // Index 1 is expedition 2. A best time above 0 shows that the lost run was still entered in the
  // record.
  EXPECT_GT(Korvel::PlayerData::current.expeditionDatas[1].bestTime, 0);
}

}  // namespace
}  // namespace launcher_test
