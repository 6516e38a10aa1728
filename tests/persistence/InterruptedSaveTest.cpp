// A save stopped at any byte of its temporary file (the disk full, the file size limit reached,
// the process killed) leaves the previous save as the one that loads, never a broken one.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "EngineFixture.h"
#include "StreamBytes.h"
#include "core/PlayerData.h"
#include "engine/app/DataFolder.h"
#include "engine/io/SafeFile.h"
#include "engine/log/Log.h"
#include "engine/serial/NrbfWriter.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/PlayerDataGraph.h"

namespace fs = std::filesystem;
using Korvel::DataSaver_BinaryFormatter;
using Korvel::PlayerData;

namespace {

// While it lives, no file of this process may grow past `bytes`: a write beyond fails (EFBIG)
// instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

PlayerData Record(int credits, int missions) {
  PlayerData p;
  p.credits = credits;
  p.playerName = "Gunner " + std::to_string(credits);
  for (int i = 0; i < missions; ++i) p.levelDatas.Add({true, i % 2 == 0, 100 * i, i % 4});
  for (int i = 0; i < 10; ++i) p.achievementDatas.Add({0, float(i), i == 3});
  return p;
}

TEST(InterruptedSaveTest, AWriteStoppedAtEveryByteLeavesThePreviousSave) {
  testing_support::TempFolder folder;
  const std::string path = (folder.path() / "GameData.gd").string();
  engine::log::Capture log;
  const PlayerData previous = Record(100, 12);
  ASSERT_TRUE(DataSaver_BinaryFormatter::SaveData(previous, path));
  const PlayerData next = Record(200, 20);
  const std::vector<uint8_t> bytes = engine::serial::NrbfWriter::Write(Korvel::PlayerDataGraph::ToGraph(next));
  ASSERT_GT(bytes.size(), 500u);

  for (size_t k = 0; k < bytes.size(); ++k) {
    bool saved;
    {
      FileSizeLimit limit(k);
      saved = DataSaver_BinaryFormatter::SaveData(next, path);
    }
    ASSERT_FALSE(saved) << "stopped at byte " << k;
    ASSERT_FALSE(fs::exists(path + ".tmp")) << "a failed write leaves no temporary file (byte " << k << ")";
    // What a killed process leaves behind: the temporary file cut at this byte.
    testing_support::WriteBytes(path + ".tmp", std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(k)));
    const std::optional<PlayerData> loaded = DataSaver_BinaryFormatter::LoadData<PlayerData>(path);
    ASSERT_TRUE(loaded) << "byte " << k;
    ASSERT_EQ(*loaded, previous) << "byte " << k;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ERROR ON SAVING DATA: "));
  EXPECT_FALSE(log.Contains("unreadable")) << "the previous save was never taken for a damaged one";

  // The whole write goes through, over the stale temporary file.
  {
    FileSizeLimit limit(bytes.size());
    ASSERT_TRUE(DataSaver_BinaryFormatter::SaveData(next, path));
  }
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_EQ(*DataSaver_BinaryFormatter::LoadData<PlayerData>(path), next);
}

}  // namespace
