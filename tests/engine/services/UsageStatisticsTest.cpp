/*
 * Checks that usage events are appended to a file as one JSON object per line, and that opting
 * out, write failures and personal-data requests are handled. Recording happens inside the call,
 * whose result says whether the event was kept, so those tests read the file straight away. The
 * personal-data page answers through callbacks and needs a frame to pass first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/services/LocalUsageStatistics.h"
#include "engine/services/PlatformServices.h"

using namespace engine;

namespace {

class UsageStatisticsTest : public EngineTest {
 protected:
  // A file that does not exist gives an empty list, because the first getline on the unopened
  // stream fails.
  std::vector<std::string> Lines() {
    std::ifstream in(dataDir() / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(UsageStatisticsTest, EventsAreAppendedAsJsonLinesWithParametersInOrder) {
  LocalUsageStatistics stats(PlatformServices::Get().callbacks());
  EXPECT_TRUE(stats.CustomEvent("Complete: Mission 1", {{"score percentage", 80.0}, {"stars", int64_t(2)}}));
  EXPECT_TRUE(stats.ItemSpent("premium", std::string("Shop: Skin"), 5, "Consumable (Fuel Unit)"));
  EXPECT_TRUE(stats.GameStart());
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  const auto first = nlohmann::ordered_json::parse(lines[0]);
  EXPECT_EQ(first["kind"], "custom");
  EXPECT_EQ(first["name"], "Complete: Mission 1");
  // The raw text is searched so that both parameter order and number form count: the double is
  // written as 80.0, the integer as 2.
  EXPECT_NE(lines[0].find(R"("parameters":{"score percentage":80.0,"stars":2})"), std::string::npos) << lines[0];
  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["kind"], "standard");
  EXPECT_EQ(second["name"], "item_spent");
  EXPECT_EQ(second["parameters"]["transaction_context"], "Shop: Skin");
  EXPECT_EQ(second["parameters"]["amount"], 5);
  // An event without parameters must still carry an empty object. A missing key would read as null
  // here and fail the comparison.
  EXPECT_EQ(nlohmann::json::parse(lines[2])["parameters"], nlohmann::json::object());
}

TEST_F(UsageStatisticsTest, OptingOutStopsRecordingAndIsRemembered) {
  {
    LocalUsageStatistics stats(PlatformServices::Get().callbacks());
    stats.CustomEvent("before");
    stats.SetOptedOut(true);
    EXPECT_FALSE(stats.CustomEvent("during"));
  }
  // The new instance is told nothing about the choice, so it must have loaded it from storage.
  LocalUsageStatistics nextRun(PlatformServices::Get().callbacks());
  EXPECT_TRUE(nextRun.optedOut());
  EXPECT_FALSE(nextRun.LevelStart("Mission 2"));
  nextRun.SetOptedOut(false);
  EXPECT_TRUE(nextRun.CustomEvent("after"));
  // Four events were attempted, but the two refused while opted out leave no line behind.
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "before");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "after");
}

TEST_F(UsageStatisticsTest, AnUnwritableRecordIsReportedOnceAndRefused) {
  LocalUsageStatistics stats(PlatformServices::Get().callbacks());
  // A directory of that name cannot be opened for appending, so each write fails.
  std::filesystem::create_directory(dataDir() / "analytics.jsonl");  // a folder where the file should be
  EXPECT_FALSE(stats.CustomEvent("lost"));
  EXPECT_FALSE(stats.CustomEvent("lost again"));
  // Two events were refused but one error is logged, which keeps a lasting fault from flooding the
  // log.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "analytics.jsonl"));
}

TEST_F(UsageStatisticsTest, PersonalDataPageAnswersLaterWithTheAddressOrTheReason) {
  struct Case {
    const char* setting;
    std::string answer;
  } cases[] = {
      {"https://privacy.example/me", "address https://privacy.example/me"},
      {"", "failure no personal-data page address is set"},
      {"javascript:alert(1)",
       "failure the personal-data page address \"javascript:alert(1)\" is not an http or https address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    LocalUsageStatistics stats(PlatformServices::Get().callbacks());
    stats.SetPersonalDataAddress(c.setting);
    // Both callbacks write to this local by reference, so the frame that delivers the answer must
    // run before the loop body ends.
    std::string answer;
    stats.RequestPersonalDataPage([&](const std::string& a) { answer = "address " + a; },
                                  [&](const std::string& r) { answer = "failure " + r; });
    // Still empty: neither callback may run inside the request itself, even when the address is
    // already known to be unusable.
    EXPECT_EQ(answer, "");
    RunFrames(1);
    EXPECT_EQ(answer, c.answer);
  }
}

}  // namespace
