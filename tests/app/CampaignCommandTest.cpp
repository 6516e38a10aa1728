// `korvel --campaign` as a user runs it: it never plays over a record the player already has, and
// refuses the flags it does not go with.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "EngineFixture.h"

namespace {

// The status of -1 stands for no exit code at all, so it can't be mistaken for the 2 the tests
// expect.
struct Outcome {
  int status = -1;
  std::string err;
};

// A shell runs the command and nothing is quoted, so the arguments and the path must hold no
// spaces or shell characters. Standard error overwrites errFile on a new run, which lets a loop
// use one path again.
Outcome RunKorvel(const std::string& arguments, const std::filesystem::path& errFile) {
  const std::string command = std::string(KORVEL_PROGRAM) + " " + arguments + " >/dev/null 2>" + errFile.string();
  const int raw = std::system(command.c_str());
  Outcome out;
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errFile);
  out.err.assign(std::istreambuf_iterator<char>(in), {});
  return out;
}

TEST(CampaignCommand, ADataFolderHoldingARecordIsRefusedAndLeftAlone) {
  testing_support::TempFolder folder;
  const auto record = folder.path() / "GameData.gd";
  { std::ofstream(record, std::ios::binary) << "the player's progress"; }
  // The block above has closed its stream by now, so the record is complete on disk before the
  // program starts.
  const Outcome out =
      RunKorvel("--headless --autoplay --campaign --data-dir " + folder.path().string(), folder.path() / "err.txt");
  EXPECT_EQ(out.status, 2);
  EXPECT_NE(out.err.find("already holds GameData.gd"), std::string::npos) << out.err;
  std::ifstream in(record, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's progress");
}

TEST(CampaignCommand, GoesOnlyWithHeadlessAutoplay) {
  testing_support::TempFolder folder;
  // The first two sets each lack one needed flag; the third has both but adds a mission.
  for (const char* flags :
       {"--campaign --headless", "--campaign --autoplay", "--campaign --headless --autoplay --mission 2"}) {
    SCOPED_TRACE(flags);
    const Outcome out = RunKorvel(flags, folder.path() / "err.txt");
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.err.find("--campaign goes with --headless --autoplay"), std::string::npos) << out.err;
  }
}

}  // namespace
