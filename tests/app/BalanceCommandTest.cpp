// `korvel balance` as a user runs it: the verdict's exit status on a catalog built to fail, and its
// flags.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "EngineFixture.h"

namespace {

// What one run left behind. A status of -1 means the program did not exit normally, and it matches
// none of the statuses the tests expect.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string, which then fails the text searches in the
// tests.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::filesystem::path& file, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // program is started.
  std::ofstream(file, std::ios::binary) << text;
}

// Runs the program through the shell with its two output streams sent to files in the folder, then
// reads them back. A second run in the same folder overwrites the files, but the earlier Outcome
// keeps its own copies.
Outcome RunKorvel(const std::string& arguments, const std::filesystem::path& folder) {
  const auto out = folder / "out.txt", err = folder / "err.txt";
  const std::string command =
      std::string(KORVEL_PROGRAM) + " " + arguments + " >" + out.string() + " 2>" + err.string();
  const int raw = std::system(command.c_str());
  // std::system gives a wait status rather than the exit code, so the code has to be extracted: on
  // Linux an exit with 1 arrives as 256.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(out), Read(err)};
}

// The shipped content cut to its first two missions (the expeditions that opened after later
// missions open after the second), the second asking more stars than the first can give.
std::filesystem::path TwoMissionsWithAnUnreachableGate(const std::filesystem::path& under) {
  // The edits below are made on a copy, so the source tree's content stays as it is.
  const std::filesystem::path content = under / "content";
  std::filesystem::copy(std::filesystem::path(KORVEL_SOURCE_DIR) / "content", content,
                        std::filesystem::copy_options::recursive);
  for (const auto& entry : std::filesystem::directory_iterator(content / "missions")) {
    const std::string name = entry.path().filename().string();
    if (name != "mission01.json" && name != "mission02.json") std::filesystem::remove(entry.path());
  }
  const auto expeditions = content / "expeditions.json";
  // Ids count from 0, so 1 is the second mission: a gate on id 7 would name a mission just
  // removed. The pattern depends on the exact spacing of the JSON.
  Write(expeditions, std::regex_replace(Read(expeditions), std::regex(R"("levelType": "Mission", "levelId": \d+)"),
                                        R"("levelType": "Mission", "levelId": 1)"));
  const auto second = content / "missions" / "mission02.json";
  const std::string text = Read(second);
  const std::string complete = R"({"levelType": "Mission", "levelId": 0, "unlockType": "Complete"})";
  const size_t at = text.find(complete);
  // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
  // and the test below keeps the splice from using a bad position.
  EXPECT_NE(at, std::string::npos) << "mission 2 no longer opens after mission 1";
  if (at != std::string::npos)
    Write(second, text.substr(0, at) + R"({"levelType": "Mission", "levelId": 0, "unlockType": "Stars", "stars": 99})" +
                      text.substr(at + complete.size()));
  return content;
}

TEST(BalanceCommand, AGateNoPlayCanPassFailsTheReport) {
  testing_support::TempFolder folder;
  const auto content = TwoMissionsWithAnUnreachableGate(folder.path());
  const Outcome run = RunKorvel("balance --seeds 1 --content " + content.string(), folder.path());
  // Status 1 is the failed verdict, apart from the 2 that bad flags give.
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  // The 99 is the gate written into mission 2 above; the 3 is the most that mission 1 alone can
  // give.
  EXPECT_NE(run.out.find("Mission 2 needs 99 stars, and the 1 mission(s) open before it yield at most 3"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("balance FAILED"), std::string::npos) << run.out;
  // Mission 1 itself is won, and the campaign stops at the gate.
  EXPECT_NE(run.out.find("seed 1: not complete"), std::string::npos) << run.out;

  // The same content again as JSON, which must reach the same verdict and status. The searches
  // stop before the closing brace, so fields that follow do not matter.
  const Outcome json = RunKorvel("balance --seeds 1 --json --content " + content.string(), folder.path());
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find("{\"gate\": 2, \"reachable\": false, \"starsNeeded\": 99"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("{\"balance\": \"failed\""), std::string::npos) << json.out;
}

TEST(BalanceCommand, BadFlagsAreNamed) {
  testing_support::TempFolder folder;
  struct Case {
    const char* arguments;
    const char* message;
  };
  // In turn: a number below the range, a word, a missing value and an unknown option.
  for (const Case& c : {Case{"balance --seeds 0", "--seeds takes a whole number from 1 to 100, not \"0\""},
                        Case{"balance --seeds many", "not \"many\""}, Case{"balance --seeds", "--seeds needs a number"},
                        Case{"balance --fast", "unknown option --fast"}}) {
    // The cases share the checks below, so the trace tells which arguments failed.
    SCOPED_TRACE(c.arguments);
    const Outcome run = RunKorvel(c.arguments, folder.path());
    // A usage error gives 2 and is explained on the error stream, while the verdicts above are
    // read from standard output.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
