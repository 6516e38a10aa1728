// `korvel --offscreen --record DIR`: a real process draws the launcher offscreen and leaves one
// numbered picture per tenth of a second asked for; bad recording flags are refused by name.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "EngineFixture.h"

namespace fs = std::filesystem;

namespace {

int RunKorvel(const std::string& args) {
  // Under the sanitizers the program's exit check would report what Mesa's GL driver keeps in its
  // globals: SDL unloads the driver at shutdown, which leaves those blocks unnamed, so they cannot
  // be told apart from ours by a suppression (the in-process picture tests hold the driver open
  // instead). The child still stops on any memory error; only its leak report is off.
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 " + std::string(KORVEL_PROGRAM) + " " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordTest, WritesNumberedPicturesFromTheFirstToTheLastSecondAsked) {
  testing_support::TempFolder folder;
  const fs::path out = folder.path() / "frames";  // made by the recording
  ASSERT_EQ(RunKorvel("--offscreen --window 96x160 --data-dir " + folder.path().string() + " --record " + out.string() +
                      " --from 0.2 --to 0.5 --fps 10"),
            0);
  for (const char* name : {"frame_00001.png", "frame_00002.png", "frame_00003.png", "frame_00004.png"}) {
    ASSERT_TRUE(fs::exists(out / name)) << name;
    EXPECT_GT(fs::file_size(out / name), 100u) << name;
  }
  EXPECT_FALSE(fs::exists(out / "frame_00005.png")) << "0.2 to 0.5 s at 10 a second is four pictures";
}

TEST(RecordTest, BadRecordingFlagsAreRefused) {
  for (const char* args : {"--offscreen --record", "--offscreen --record /tmp/x --from 1", "--offscreen --to 2",
                           "--offscreen --record /tmp/x --to 1 --from 2", "--offscreen --record /tmp/x --to 1 --fps 0",
                           "--offscreen --record /tmp/x --to 100000"})
    EXPECT_EQ(RunKorvel(args), 2) << args;
}

}  // namespace
