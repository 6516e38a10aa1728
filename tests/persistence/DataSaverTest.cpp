// The binary and JSON savers: their log texts and return rules, and that no good file is lost to
// a failed write or a damaged file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "StreamBytes.h"
#include "core/GameSettings.h"
#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "engine/app/DataFolder.h"
#include "engine/log/Log.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/DataSaver_JSON.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using Korvel::DataSaver_BinaryFormatter;
using Korvel::DataSaver_JSON;
using Korvel::GameSettings;
using Korvel::PlayerData;
using Korvel::ShopUData;

namespace {
// A fresh folder per test, removed afterwards.
class ScratchFolder {
 public:
  // The test's name and the process id keep tests that run at the same time in separate processes
  // out of each other's folders. Anything left under that name is removed first, so each test
  // starts empty.
  ScratchFolder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() / ("korvel-save-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // Takes the error code instead of letting remove_all throw, because an exception leaving a
  // destructor would end the whole test program.
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The members are built before the constructor's body runs, so the folder exists when it is made
// the data folder. That setting is global and still points to the removed folder after a test; the
// next SaverTest sets it anew.
class SaverTest : public testing::Test {
 protected:
  SaverTest() { engine::app::SetDataFolder(folder.path()); }
  std::string PathOf(const char* name) const { return (folder.path() / name).string(); }
  // Files in the folder whose name starts with `prefix`.
  std::vector<std::string> FilesStartingWith(const fs::path& dir, const std::string& prefix) const {
    std::vector<std::string> found;
    // rfind with position 0 can match only at the start of the name, so this is a prefix test. The
    // iterator does not descend into subfolders and throws if `dir` does not exist.
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().filename().string());
    return found;
  }
  void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the caller goes on to load it. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string ReadText(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  ScratchFolder folder;
  engine::log::Capture log;
};
}  // namespace

TEST_F(SaverTest, BinaryRecordsSaveAndLoadBack) {
  PlayerData p;
  p.credits = 321;
  // An entry in the list makes the round trip cover nested records as well as plain fields.
  p.levelDatas.Add({true, true, 900, 3});
  ASSERT_TRUE(DataSaver_BinaryFormatter::SaveData(p, PathOf("GameData.gd")));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "BF SAVE DATA: SUCCESS!"));
  std::optional<PlayerData> loaded = DataSaver_BinaryFormatter::LoadData<PlayerData>(PathOf("GameData.gd"));
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, p);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "BF LOAD DATA: SUCCESS!"));
  // A successful save must leave no temporary file behind.
  EXPECT_TRUE(FilesStartingWith(folder.path(), "GameData.gd.tmp").empty());
}

TEST_F(SaverTest, AMissingBinaryFileGivesNothing) {
  EXPECT_FALSE(DataSaver_BinaryFormatter::LoadData<ShopUData>(PathOf("Shop.data")).has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "BF LOAD DATA: ERROR DATA NOT FOUND !"));
}

TEST_F(SaverTest, AnUnreadableBinaryFileIsAnErrorAndIsKeptAside) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* failure;
  };
  // One good shop record serves both cases: cut to its first 100 bytes it ends early, and whole it
  // is well formed but of the wrong type for a PlayerData load. The fixture must hold at least 100
  // bytes.
  std::vector<uint8_t> shop = testing_support::ReadBytes(testing_support::Fixture("shop-full.data"));
  std::vector<uint8_t> truncated(shop.begin(), shop.begin() + 100);
  const Case cases[] = {
      {"truncated", truncated, "ERROR ON LOADING DATA: SerializationException: the stream ends early"},
      {"another record", shop, "ERROR ON LOADING DATA: InvalidCastException: the stream's root is Korvel.ShopUData"},
  };
  for (const Case& c : cases) {
    fs::path dir = folder.path() / c.name;
    fs::create_directories(dir);
    std::string path = (dir / "GameData.gd").string();
    testing_support::WriteBytes(path, c.bytes);
    // Drops the previous case's messages, which could otherwise satisfy this case's checks or
    // break the one that no success is logged.
    log.Clear();
    EXPECT_FALSE(DataSaver_BinaryFormatter::LoadData<PlayerData>(path).has_value()) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.failure)) << c.name;
    EXPECT_FALSE(log.Contains("BF LOAD DATA: SUCCESS!")) << c.name;
    // The damaged file is moved aside whole, so the fresh record's save cannot destroy it.
    EXPECT_FALSE(fs::exists(path)) << c.name;
    std::vector<std::string> aside = FilesStartingWith(dir, "GameData.gd.unreadable-");
    ASSERT_EQ(aside.size(), 1u) << c.name;
    // The time stamp differs from run to run, so just the length of the name is compared;
    // YYYYMMDD-HHMMSS stands for 15 characters.
    EXPECT_EQ(aside[0].size(), std::string("GameData.gd.unreadable-YYYYMMDD-HHMMSS").size());
    EXPECT_EQ(testing_support::ReadBytes(dir / aside[0]), c.bytes) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the unreadable file is kept as ")) << c.name;
  }
}

TEST_F(SaverTest, AFailedBinaryWriteIsLoggedAndLeavesThePreviousFile) {
  PlayerData before;
  before.credits = 1;
  std::string path = PathOf("GameData.gd");
  ASSERT_TRUE(DataSaver_BinaryFormatter::SaveData(before, path));
  // A folder under the temporary name blocks the write even for root, which changed permissions
  // would not do.
  fs::create_directory(path + ".tmp");  // the temporary file cannot be created
  PlayerData after;
  after.credits = 2;
  EXPECT_FALSE(DataSaver_BinaryFormatter::SaveData(after, path));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR ON SAVING DATA: IOException: cannot create"));
  // The failed save must not have touched the file itself, so the first save's 1 credit is read
  // back and not the 2 of the second.
  std::optional<PlayerData> loaded = DataSaver_BinaryFormatter::LoadData<PlayerData>(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->credits, 1);
}

TEST_F(SaverTest, AnEmptyRootLoadsAsNothingWithoutError) {
  std::string path = PathOf("GameData.gd");
  // The stream has a header and an end but no record between them. Loading it counts as a success
  // without a value, so has_value() alone does not tell a caller that something went wrong.
  testing_support::WriteBytes(path, testing_support::StreamBytes().Header(0).End().bytes);
  EXPECT_FALSE(DataSaver_BinaryFormatter::LoadData<PlayerData>(path).has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "BF LOAD DATA: SUCCESS!"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SaverTest, SettingsSaveAsPrettyAsciiJsonInFieldOrderAndLoadBack) {
  GameSettings s{true, 0.7f, 1, true, false, true, true};
  ASSERT_TRUE(DataSaver_JSON::SaveData(s, "GameSettings"));
  fs::path path = folder.path() / "data" / "GameSettings.txt";
  // The text is compared byte for byte: four spaces of indent, no line end after the last brace,
  // 0.7f written as 0.7 without the digits of its float rounding, and the whole number 1 written
  // as 1.0.
  EXPECT_EQ(ReadText(path),
            "{\n    \"initialized\": true,\n    \"musicVolume\": 0.7,\n    \"soundVolume\": 1.0,\n"
            "    \"musicOn\": true,\n    \"soundOn\": false,\n    \"vibrationOn\": true,\n"
            "    \"reducedMotion\": true\n}");
  EXPECT_EQ(log.Lines().size(), 0u);  // success is not logged
  std::optional<GameSettings> loaded = DataSaver_JSON::LoadData<GameSettings>("GameSettings");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, s);
}

TEST_F(SaverTest, SettingsWithSomeKeysGiveFalseOrZeroForTheOthers) {
  WriteText(folder.path() / "data" / "GameSettings.txt", "{ \"musicOn\": true, \"soundVolume\": 0.25 }");
  std::optional<GameSettings> loaded = DataSaver_JSON::LoadData<GameSettings>("GameSettings");
  ASSERT_TRUE(loaded.has_value());
  // Keys that are absent become false or 0, whatever a fresh record would hold: musicVolume is 0
  // here although only soundVolume and musicOn were given.
  EXPECT_EQ(*loaded, (GameSettings{false, 0, 0.25f, true, false, false}));
}

TEST_F(SaverTest, SettingsWrittenBeforeReducedMotionExistedLoadWithMotionOn) {
  // The file an earlier version wrote: every key but the motion switch.
  WriteText(folder.path() / "data" / "GameSettings.txt",
            "{\n    \"initialized\": true,\n    \"musicVolume\": 0.5,\n    \"soundVolume\": 1.0,\n"
            "    \"musicOn\": true,\n    \"soundOn\": true,\n    \"vibrationOn\": true\n}");
  std::optional<GameSettings> loaded = DataSaver_JSON::LoadData<GameSettings>("GameSettings");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, (GameSettings{true, 0.5f, 1, true, true, true, false}));
  // Numbers are not converted to switches: a 1 makes the whole load fail instead of counting as
  // true.
  WriteText(folder.path() / "data" / "GameSettings.txt", "{ \"reducedMotion\": 1 }");
  EXPECT_FALSE(DataSaver_JSON::LoadData<GameSettings>("GameSettings").has_value()) << "a number is no switch";
}

TEST_F(SaverTest, MissingSettingsFolderOrFileGiveNothing) {
  // The fresh folder has no "data" subfolder yet, which gives a warning. Once the subfolder
  // exists, a missing file is reported at the Info level only.
  EXPECT_FALSE(DataSaver_JSON::LoadData<GameSettings>("GameSettings").has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Directory does not exist"));
  fs::create_directories(folder.path() / "data");
  log.Clear();
  EXPECT_FALSE(DataSaver_JSON::LoadData<GameSettings>("GameSettings").has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "File does not exist"));
}

TEST_F(SaverTest, UnreadableSettingsAreWarnedAboutAndKeptAside) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The cases go from broken syntax through a wrong root and wrong value types to limits. 1e300 is
  // valid JSON but beyond the largest float, about 3.4e38. The "huge" text is not JSON either, yet
  // the size is what gets reported, so the size must be checked before parsing.
  const Case cases[] = {
      {"{ \"musicOn\": tru", "Error: the text is not valid JSON"},
      {"[1, 2]", "Error: the text is not a JSON object"},
      {"{ \"musicVolume\": \"loud\" }", "Error: \"musicVolume\" is not a number"},
      {"{ \"soundOn\": 1 }", "Error: \"soundOn\" is not true or false"},
      {"{ \"musicOn\": \"\xC3\xA9\" }", "Error: \"musicOn\" is not true or false"},
      {"{ \"musicVolume\": 1e300 }", "Error: \"musicVolume\" is out of range"},
      {"huge", "more than the 1048576 bytes such a file may hold"},
  };
  fs::path path = folder.path() / "data" / "GameSettings.txt";
  std::string shown = path.string();
  // The saver logs the path with backslashes, so the expected text is converted in the same way.
  for (char& ch : shown)
    if (ch == '/') ch = '\\';
  for (const Case& c : cases) {
    // Starts each case without the files kept aside by earlier ones; otherwise the count of
    // exactly one below would fail from the second case on.
    fs::remove_all(folder.path() / "data");
    WriteText(path, c.text);
    // The comparison goes through std::string because c.text is a plain pointer, and == would
    // compare addresses. The file is then stretched to one byte over the limit, 1048577 bytes.
    if (std::string(c.text) == "huge") fs::resize_file(path, DataSaver_JSON::kMaxFileBytes + 1);
    log.Clear();
    EXPECT_FALSE(DataSaver_JSON::LoadData<GameSettings>("GameSettings").has_value()) << c.text;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed To Load Data from: " + shown)) << c.text;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.error)) << c.text;
    EXPECT_EQ(FilesStartingWith(folder.path() / "data", "GameSettings.txt.unreadable-").size(), 1u) << c.text;
  }
}

TEST_F(SaverTest, AFailedSettingsWriteIsWarnedAbout) {
  // Creates the "data" folder and, inside it, a folder that occupies the temporary file's name, so
  // that the file cannot be created.
  fs::create_directories(folder.path() / "data" / "GameSettings.txt.tmp");
  EXPECT_FALSE(DataSaver_JSON::SaveData(GameSettings{}, "GameSettings"));
  std::string shown = (folder.path() / "data" / "GameSettings.txt").string();
  for (char& ch : shown)
    if (ch == '/') ch = '\\';
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed To PlayerInfo Data to: " + shown));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Error: cannot create"));
}

TEST_F(SaverTest, DeletingSettings) {
  // Deleting is tried in three states: without the data folder, with the file present, and with
  // the folder there but the file already gone. Only the second returns true.
  EXPECT_FALSE(DataSaver_JSON::DeleteData("GameSettings"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Directory does not exist"));
  ASSERT_TRUE(DataSaver_JSON::SaveData(GameSettings{}, "GameSettings"));
  log.Clear();
  EXPECT_TRUE(DataSaver_JSON::DeleteData("GameSettings"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Data deleted from: "));
  EXPECT_FALSE(fs::exists(DataSaver_JSON::PathOf("GameSettings")));
  log.Clear();
  EXPECT_FALSE(DataSaver_JSON::DeleteData("GameSettings"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "File does not exist"));
}

namespace {
// /proc/self/mem opens as an empty regular file whose read fails with an I/O error, even for
// root: a stand-in for a disk that fails under a record.
bool ProcMemFailsToRead() {
  FILE* f = std::fopen("/proc/self/mem", "rb");
  // Without /proc the file cannot be opened, and the caller then reports that its case did not
  // run.
  if (!f) return false;
  char c;
  // fread also returns 0 at a plain end of file, so ferror is needed to tell a failed read from an
  // empty one.
  const bool failed = std::fread(&c, 1, 1, f) == 0 && std::ferror(f);
  std::fclose(f);
  return failed;
}
}  // namespace

// What stands at a record's path may not be a record at all. A pipe or a device is refused before
// anything is read (a pipe would block, /dev/zero never ends), as is a file far larger than any
// record; a file that cannot be read is left exactly as it is and not written over this session.
TEST_F(SaverTest, WhatIsNotARecordIsRefusedBeforeReadingAndWhatCannotBeReadIsLeftAlone) {
  using Status = DataSaver_BinaryFormatter::LoadStatus;
  // `make` puts the odd thing at the path it is given, whose parent folder already exists.
  // `status` also selects the outcome to check: Damaged means moved aside, Unreadable means left
  // in place.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    Status status;
    const char* error;
  };
  std::vector<Case> cases = {
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, Status::Unreadable,
       "it is a folder"},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, Status::Unreadable,
       "it is a pipe, not a file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, Status::Unreadable,
       "it is not a regular file"},
      // Sparse: 17 MB that take no room on the disk.
      {"a file larger than 16 MB",
       [](const fs::path& p) {
         // resize_file needs an existing file, so an empty one is written first. 17 << 20 is
         // 17825792 bytes, over the limit of 16 << 20 = 16777216.
         testing_support::WriteBytes(p, {});
         fs::resize_file(p, 17u << 20);
       },
       Status::Damaged, "it holds 17825792 bytes, more than the 16777216"},
  };
  if (ProcMemFailsToRead())
    cases.push_back({"a read that fails with an I/O error",
                     [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }, Status::Unreadable,
                     "Input/output error"});
  else
    ADD_FAILURE() << "/proc/self/mem reads here; the I/O error case did not run";
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const fs::path dir = folder.path() / ("case" + std::to_string(i));
    fs::create_directories(dir);
    const fs::path path = dir / "GameData.gd";
    c.make(path);
    // symlink_status looks at the link itself and not at its target, so for the linked cases this
    // checks that the link is still there.
    const auto typeBefore = fs::symlink_status(path).type();
    log.Clear();
    DataSaver_BinaryFormatter::LoadResult result;
    EXPECT_FALSE(DataSaver_BinaryFormatter::LoadData<PlayerData>(path.string(), &result).has_value());
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR ON LOADING DATA: ")) << c.name;
    if (c.status == Status::Damaged) {
      // Not a record (none comes near the limit): kept aside whole, and the path is free again.
      EXPECT_FALSE(fs::exists(path));
      ASSERT_EQ(FilesStartingWith(dir, "GameData.gd.unreadable-").size(), 1u);
      EXPECT_EQ(fs::file_size(dir / FilesStartingWith(dir, "GameData.gd.unreadable-")[0]), 17u << 20);
      EXPECT_TRUE(DataSaver_BinaryFormatter::SaveData(PlayerData{}, path.string()));
      // The checks below are for things left in place and would all fail for a file that was moved
      // aside.
      continue;
    }
    // Left as it is, and a save to the path is refused rather than put in its place.
    EXPECT_EQ(fs::symlink_status(path).type(), typeBefore);
    EXPECT_TRUE(FilesStartingWith(dir, "GameData.gd.unreadable-").empty());
    // The saver remembers the path after the failed load; this memory is what makes the save below
    // refuse.
    EXPECT_TRUE(DataSaver_BinaryFormatter::IsKeptUntouched(path.string()));
    log.Clear();
    std::string error;
    EXPECT_FALSE(DataSaver_BinaryFormatter::SaveData(PlayerData{}, path.string(), &error));
    EXPECT_NE(error.find("could not be read when the game started"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR ON SAVING DATA: "));
    // Neither the thing at the path nor its folder may change: the save has to be refused before a
    // temporary file is made.
    EXPECT_EQ(fs::symlink_status(path).type(), typeBefore);
    EXPECT_TRUE(FilesStartingWith(dir, "GameData.gd.tmp").empty());
  }
  // The remembered paths belong to the class and not to an object, so they are cleared here to
  // keep them out of later tests.
  DataSaver_BinaryFormatter::ResetClassValues();
}

// Root reads any file whatever its mode, so this one only shows something for other users.
TEST_F(SaverTest, ARecordWithoutReadPermissionKeepsItsProgress) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: a file's mode does not keep root from reading it";
  PlayerData p;
  p.credits = 1234567;
  const std::string path = PathOf("GameData.gd");
  ASSERT_TRUE(DataSaver_BinaryFormatter::SaveData(p, path));
  // Read while the file still has its permissions, for the comparison at the end.
  const std::vector<uint8_t> bytes = testing_support::ReadBytes(path);
  fs::permissions(path, fs::perms::none);
  DataSaver_BinaryFormatter::LoadResult result;
  EXPECT_FALSE(DataSaver_BinaryFormatter::LoadData<PlayerData>(path, &result).has_value());
  EXPECT_EQ(result.status, DataSaver_BinaryFormatter::LoadStatus::Unreadable);
  // An empty record must not replace the 1234567 credits that are still in the file but cannot be
  // read at the moment.
  EXPECT_FALSE(DataSaver_BinaryFormatter::SaveData(PlayerData{}, path));
  // Permission has to be given back before the test itself can read the bytes again.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(testing_support::ReadBytes(path), bytes);
  // Clears the remembered path, as a new start of the game would, and the progress then loads in
  // full.
  DataSaver_BinaryFormatter::ResetClassValues();
  ASSERT_TRUE(DataSaver_BinaryFormatter::LoadData<PlayerData>(path).has_value());
  EXPECT_EQ(DataSaver_BinaryFormatter::LoadData<PlayerData>(path)->credits, 1234567);
}
