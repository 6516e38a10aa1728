/*
 * Exercises the local sign-in, saved-game and vibration services. The sign-in and saved-game
 * answers arrive through callbacks, so the fixture's helpers start a request, run one frame to let
 * the answer in and return what it brought. Saved games need a sign-in first, and a save goes
 * through open, commit, open again and read, with the metadata from each open passed on to the
 * next call.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/LogVibrator.h"
#include "engine/services/PlatformServices.h"

using namespace engine;

namespace {

class GameServicesTest : public EngineTest {
 protected:
  LocalGameServices services{PlatformServices::Get().callbacks()};

  std::string SignIn(bool silent) {
    // This text survives if the callback does not run within the frame, so a missing answer fails
    // the comparison. The callback writes to this local, so the frame has to run before the
    // function returns.
    std::string result = "no answer";
    services.Authenticate(silent, [&](bool ok, const std::string& m) { result = (ok ? "ok: " : "failed: ") + m; });
    RunFrames(1);
    return result;
  }
  SavedGameMetadata Open(const std::string& name, SavedGameStatus expected) {
    SavedGameMetadata meta;
    // Starts as a failure, so a callback that does not run cannot pass for Success.
    SavedGameStatus status = SavedGameStatus::InternalError;
    services.OpenSavedGame(name, SavedGameSource::ReadCacheOrNetwork, SavedGameConflict::UseLongestPlaytime,
                           [&](SavedGameStatus s, const SavedGameMetadata& m) {
                             status = s;
                             meta = m;
                           });
    RunFrames(1);
    EXPECT_EQ(status, expected);
    return meta;
  }
};

TEST_F(GameServicesTest, SilentSignInSucceedsOnlyAfterAnInteractiveOne) {
  EXPECT_EQ(SignIn(true), "failed: no player has signed in on this device yet");
  EXPECT_FALSE(services.IsAuthenticated());
  EXPECT_EQ(SignIn(false), "ok: signed in as the local player");
  // A second instance shares no members with the first, so a silent sign-in can succeed here only
  // through what was stored outside the object.
  LocalGameServices nextRun(PlatformServices::Get().callbacks());
  bool ok = false;
  nextRun.Authenticate(true, [&](bool success, const std::string&) { ok = success; });
  RunFrames(1);
  EXPECT_TRUE(ok);
  nextRun.SignOut();
  // Signing out through the other instance removes the stored sign-in, so even the instance that
  // signed in earlier is refused.
  EXPECT_EQ(SignIn(true), "failed: no player has signed in on this device yet");
}

TEST_F(GameServicesTest, SavedGameIsWrittenAndReadBack) {
  EXPECT_FALSE(std::filesystem::exists(LocalGameServices::Folder()));  // dormant until called
  Open("savedgame", SavedGameStatus::NotAuthenticated);
  SignIn(false);
  SavedGameMetadata meta = Open("savedgame", SavedGameStatus::Success);
  EXPECT_TRUE(meta.isOpen);
  // An empty modification time marks a save that has been opened but not yet written.
  EXPECT_EQ(meta.lastModified, "");

  SavedGameStatus wrote = SavedGameStatus::InternalError;
  services.CommitUpdate(meta, {"Saved game at 2026-01-01 10:00", 0.0}, std::vector<uint8_t>{1, 2, 3},
                        [&](SavedGameStatus s, const SavedGameMetadata&) { wrote = s; });
  RunFrames(1);
  EXPECT_EQ(wrote, SavedGameStatus::Success);

  meta = Open("savedgame", SavedGameStatus::Success);
  EXPECT_EQ(meta.description, "Saved game at 2026-01-01 10:00");
  EXPECT_NE(meta.lastModified, "");
  std::vector<uint8_t> data;
  services.ReadSavedGame(meta, [&](SavedGameStatus, const std::vector<uint8_t>& d) { data = d; });
  RunFrames(1);
  EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(GameServicesTest, UnusableNamesAreRefused) {
  SignIn(false);
  for (const char* name : {"", "../GameData.gd", ".hidden", "a/b", "sp ace"}) {
    SCOPED_TRACE(name);
    Open(name, SavedGameStatus::BadName);
  }
  // Joined to a folder unchecked, the name starting with ".." would lead out of it; no such file
  // may turn up in the data directory.
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "GameData.gd.bin"));
}

TEST_F(GameServicesTest, VibrationIsALogLineAndNonsenseIsRefused) {
  auto* vibrator = dynamic_cast<LogVibrator*>(&PlatformServices::Get().vibrator());
  ASSERT_NE(vibrator, nullptr);
  vibrator->Vibrate(500);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "vibrate 500 ms"));
  vibrator->Vibrate(-1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "-1 ms is not a duration"));
  // Only the accepted call is counted; the refused -1 leaves the count alone.
  EXPECT_EQ(vibrator->count(), 1);
}

}  // namespace
