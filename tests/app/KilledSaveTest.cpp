// A real korvel process killed while it saves, again and again: each time, every file it was
// writing still loads, holding the last save it reported or the one it was making.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <string>

#include "EngineFixture.h"
#include "core/GameSettings.h"
#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "engine/app/DataFolder.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/DataSaver_JSON.h"

extern char** environ;

namespace {

// `korvel save soak DIR` with its output on a pipe.
class Soak {
 public:
  explicit Soak(const std::string& folder) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = KORVEL_PROGRAM;
    std::vector<std::string> args = {program, "save", "soak", folder};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
  }
  ~Soak() {
    Kill();
    if (out_) fclose(out_);
  }
  bool started() const { return pid_ > 0 && out_; }
  // The count of the next save reported, or -1 once the output ends.
  int NextReported() {
    char line[32];
    return std::fgets(line, sizeof line, out_) ? std::atoi(line) : -1;
  }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
};

TEST(KilledSaveTest, EveryFileLoadsAfterTheProcessIsKilledMidSave) {
  testing_support::TempFolder folder;
  std::mt19937 random(12345);
  for (int round = 0; round < 25; ++round) {
    Soak soak(folder.path().string());
    ASSERT_TRUE(soak.started());
    const int saves = std::uniform_int_distribution<int>(1, 40)(random);
    int last = 0;
    while (last < saves) {
      const int n = soak.NextReported();
      ASSERT_GT(n, 0) << "the soak stopped by itself";
      last = n;
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    soak.Kill();

    engine::app::SetDataFolder(folder.path());
    engine::log::Capture log;
    const auto player =
        Korvel::DataSaver_BinaryFormatter::LoadData<Korvel::PlayerData>((folder.path() / "GameData.gd").string());
    const auto shop =
        Korvel::DataSaver_BinaryFormatter::LoadData<Korvel::ShopUData>((folder.path() / "Shop.data").string());
    const auto settings = Korvel::DataSaver_JSON::LoadData<Korvel::GameSettings>("GameSettings");
    ASSERT_TRUE(player && shop && settings) << "round " << round << ": a file did not load";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "round " << round;
    // No reported save is lost; a later one may be there already. The player file is written
    // first, so it is the shop's save or the one after it.
    EXPECT_GE(shop->fuelUnit, last) << "round " << round;
    EXPECT_GE(player->credits - shop->fuelUnit, 0) << "round " << round;
    EXPECT_LE(player->credits - shop->fuelUnit, 1) << "round " << round;
    EXPECT_EQ(player->levelDatas.size(), 20u);
  }
}

}  // namespace
