// The player's records as the game keeps them in play: read at the start, saved through the
// before-save event, and never lost to a file the game could not read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "EngineFixture.h"
#include "ShippedContent.h"
#include "StreamBytes.h"
#include "core/PlayerData.h"
#include "core/SceneReferences.h"
#include "core/content/Content.h"
#include "core/content/ContentLoader.h"
#include "engine/app/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/GameData.h"
#include "scenes/MenuScene.h"
#include "scenes/PersistentRoot.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using Korvel::DataSaver_BinaryFormatter;
using Korvel::GameData;
using Korvel::PlayerData;

namespace {
using test_support::ShippedContent;

const engine::DateTime kLongAgo = engine::DateTime::FromCivil(2001, 1, 1, 0, 0, 0, engine::DateTime::Kind::Local);

class PlayerRecordFileTest : public EngineTest {
 protected:
  // As the launcher starts the game: the persistent root (with the data manager), then the
  // records read from the data folder `folder`.
  void StartGame(const fs::path& folder) {
    if (folder != dataDir()) engine::app::SetDataFolder(folder);
    recordPath = GameData::playerDataPath();
    Korvel::CreatePersistentRoot(engine(), ShippedContent());
    Korvel::LoadPlayerRecords();
    RunFrames(1);
  }
  void PauseAndResume() {
    app().NotifyPause(true);
    RunFrames(1);
    app().NotifyPause(false);
    RunFrames(1);
  }
  // The notice the menu shows, or "" when it shows none.
  std::string MenuNotice() {
    Korvel::RegisterMenuScene(engine(), ShippedContent());
    engine().LoadScene(Korvel::SceneReferences::MenuScene);
    RunFrames(2);
    EXPECT_TRUE(engine().Find("Menu")) << "the menu did not open";
    engine::GameObject* notice = engine().Find("ProgressNoticeText");
    return notice ? notice->GetComponent<engine::ui::Text>()->text() : "";
  }

  std::string recordPath;
};
}  // namespace

// Every save raises the before-save event first, so the record on disk carries the moment of
// that save (contract waiting times are aged from it).
TEST_F(PlayerRecordFileTest, EverySaveStampsTheSessionTimeThroughTheBeforeSaveEvent) {
  StartGame(dataDir());
  for (int save = 0; save < 2; ++save) {
    PlayerData::current.lastSessionTime = kLongAgo;
    const engine::DateTime before = engine::DateTime::Now();
    PauseAndResume();
    const auto stored = DataSaver_BinaryFormatter::LoadData<PlayerData>(recordPath);
    ASSERT_TRUE(stored) << "save " << save;
    EXPECT_GE(stored->lastSessionTime.Ticks(), before.Ticks()) << "save " << save;
    EXPECT_EQ(stored->lastSessionTime.GetKind(), engine::DateTime::Kind::Local);
    EXPECT_EQ(stored->lastSessionTime, PlayerData::current.lastSessionTime);
  }
  EXPECT_TRUE(log.Contains(LogLevel::Info, "GAME SAVED !"));
  EXPECT_EQ(GameData::ProgressProblem(), "");
  EXPECT_EQ(MenuNotice(), "");
}

namespace {
bool ProcMemFailsToRead() {
  FILE* f = std::fopen("/proc/self/mem", "rb");
  if (!f) return false;
  char c;
  const bool failed = std::fread(&c, 1, 1, f) == 0 && std::ferror(f);
  std::fclose(f);
  return failed;
}
}  // namespace

// A record that cannot be read may hold all the player's progress: the game plays on a fresh
// record in memory, leaves the file alone, saves nothing over it all session and tells the player.
// (As root, a file's mode cannot stop the read; a folder in the file's place and a read that
// fails with an I/O error can. DataSaverTest shows the permission case for other users.)
class UnreadableRecordTest : public PlayerRecordFileTest {
 protected:
  // `name`: the record file made unreadable; the other one is saved as usual.
  void Check(const std::function<void(const fs::path&)>& make, const std::string& name = "GameData.gd") {
    const fs::path path = dataDir() / name;
    make(path);
    const auto type = fs::symlink_status(path).type();
    PlayerData::current.credits = 99;
    StartGame(dataDir());
    EXPECT_EQ(PlayerData::current.credits, 0) << "a fresh record to play on";
    EXPECT_EQ(GameData::ProgressProblem().rfind("YOUR PROGRESS CANNOT BE LOADED OR SAVED: ", 0), 0u)
        << GameData::ProgressProblem();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "YOUR PROGRESS CANNOT BE LOADED OR SAVED: "));
    PlayerData::current.credits = 500;
    PauseAndResume();
    EXPECT_EQ(fs::symlink_status(path).type(), type) << "the file is left as it is";
    for (const auto& entry : fs::directory_iterator(dataDir()))
      EXPECT_EQ(entry.path().filename().string().find(name + "."), std::string::npos) << entry.path();
    EXPECT_FALSE(log.Contains(LogLevel::Info, "GAME SAVED !"));
    const std::string other = name == "GameData.gd" ? "Shop.data" : "GameData.gd";
    EXPECT_TRUE(fs::is_regular_file(dataDir() / other)) << "the other record is saved as usual";
    EXPECT_EQ(MenuNotice(), "YOUR PROGRESS CANNOT BE LOADED OR SAVED");
  }
};

TEST_F(UnreadableRecordTest, AFolderInItsPlace) {
  Check([](const fs::path& p) { fs::create_directories(p / "x"); });
}

TEST_F(UnreadableRecordTest, AFolderInTheShopRecordsPlace) {
  Check([](const fs::path& p) { fs::create_directories(p / "x"); }, "Shop.data");
}

TEST_F(UnreadableRecordTest, AReadThatFailsWithAnIoError) {
  if (!ProcMemFailsToRead()) GTEST_SKIP() << "/proc/self/mem reads here, so it cannot stand for a failing disk";
  Check([](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); });
}

// A damaged record is a different matter: it was read and holds no record, so it is kept aside
// and a fresh record takes its place, without troubling the player.
TEST_F(PlayerRecordFileTest, ADamagedRecordIsKeptAsideAndReplaced) {
  const fs::path path = dataDir() / "GameData.gd";
  testing_support::WriteBytes(path, {0, 1, 2, 3});
  StartGame(dataDir());
  PauseAndResume();
  EXPECT_TRUE(DataSaver_BinaryFormatter::LoadData<PlayerData>(path.string()).has_value());
  EXPECT_EQ(GameData::ProgressProblem(), "");
  EXPECT_EQ(MenuNotice(), "");
}

// A data folder that cannot hold the record is said to the player, not only logged: here a path
// under a regular file, and (where there is one) a folder even root cannot write to.
class UnwritableFolderTest : public PlayerRecordFileTest {
 protected:
  void Check(const fs::path& folder) {
    StartGame(folder);
    EXPECT_EQ(GameData::ProgressProblem(), "") << "nothing is written before the first save";
    PauseAndResume();
    EXPECT_EQ(GameData::ProgressProblem().rfind("YOUR PROGRESS CANNOT BE SAVED: ", 0), 0u)
        << GameData::ProgressProblem();
    // Told once, not at every save.
    size_t told = 0;
    for (const auto& line : log.Lines()) told += line.text.rfind("YOUR PROGRESS CANNOT BE SAVED: ", 0) == 0;
    EXPECT_EQ(told, 1u);
    EXPECT_EQ(MenuNotice(), "YOUR PROGRESS CANNOT BE SAVED");
  }
};

TEST_F(UnwritableFolderTest, UnderARegularFile) {
  testing_support::WriteBytes(dataDir() / "plain-file", {1});
  Check(dataDir() / "plain-file" / "korvel");
}

TEST_F(UnwritableFolderTest, AFolderRootCannotWriteTo) {
  // access() answers for permissions only; whether a file can be made there is what counts.
  const fs::path probe = "/sys/korvel-write-probe";
  if (std::FILE* f = std::fopen(probe.c_str(), "w")) {
    std::fclose(f);
    fs::remove(probe);
    GTEST_SKIP() << "/sys is writable here";
  }
  Check("/sys");
}
