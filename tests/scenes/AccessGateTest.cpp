// The access gate of a gated build: the password on the on-screen keyboard, three attempts, and
// nothing typed in the log.
#include <gtest/gtest.h>

#include <fstream>

#include "LauncherTestSupport.h"
#include "core/AccessGateSettings.h"
#include "engine/input/Input.h"
#include "flow/AlphaLauncher.h"
#include "flow/Launcher.h"

using Korvel::AlphaLauncher;
using Korvel::SceneReferences;

namespace {

class AccessGateTest : public launcher_test::GameStartsTest {
 protected:
  void StartGated() {
    Start({.gated = true, .visuals = false});
    // The gate may not exist yet when the wait begins, so the pointer is tested before its object
    // is asked for.
    ASSERT_TRUE(RunUntil([this] { return Gate() && Gate()->gameObject().activeInHierarchy(); }, 5));
    RunFrames(1);  // its first frame
  }
  AlphaLauncher* Gate() {
    // Looked up anew on each call and null while there is no such object, so no pointer is kept
    // across a scene change.
    engine::GameObject* go = engine().Find("AccessGate");
    return go ? go->GetComponent<AlphaLauncher>() : nullptr;
  }
  // A touch of the launch button, the text typed and Return.
  void Enter(const std::string& text) {
    Gate()->launchButton->Press();
    ASSERT_TRUE(Gate()->keyboard) << "the launch button opens the keyboard";
    engine().input().PushText(text);
    RunFrames(1);
    // The field must show one star per typed character and not the text itself.
    EXPECT_EQ(Gate()->codeText->text(), std::string(text.size(), '*'));
    // Press and release fall in separate frames, so that the key is up again and the next entry's
    // Return counts as a new press.
    engine().input().PushKey(engine::Input::KeyReturn, true);
    RunFrames(1);
    engine().input().PushKey(engine::Input::KeyReturn, false);
    RunFrames(1);
  }
  std::string LogFile() {
    std::ifstream in(dataDir() / "korvel.log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(AccessGateTest, TheGateWaitsAfterTheSplashUntilTheRightPasswordAfterTwoWrongOnes) {
  // Set before the start so that the file covers the whole session, from the launcher to the game
  // scene.
  engine::log::SetFile((dataDir() / "korvel.log").string());
  StartGated();
  EXPECT_FALSE(Korvel::Launcher::Instance()->splashScreenContainer->activeInHierarchy());
  EXPECT_FALSE(Gate()->fullScreenToggle->activeSelf());
  RunFrames(300);
  EXPECT_EQ(Scene(), SceneReferences::LauncherScene) << "nothing launches without the password";
  EXPECT_FALSE(Korvel::Launcher::Instance()->launched());

  Enter("kelp3");
  EXPECT_FALSE(Gate()->keyboard) << "a wrong password closes the keyboard";
  EXPECT_EQ(Gate()->testCount, 1);
  Enter("KELP31");  // the comparison is case-sensitive
  EXPECT_EQ(Gate()->testCount, 2);
  EXPECT_FALSE(app().quitRequested());
  EXPECT_EQ(Gate()->messageText->text(), "WRONG ACCESS CODE: 1 ATTEMPT LEFT");

  // Given up entries count for nothing.
  Gate()->launchButton->Press();
  // Text is typed but Escape is pressed instead of Return: the keyboard closes and the count stays
  // at 2, which leaves the third attempt for the right password.
  engine().input().PushText("kelp");
  engine().input().PushKey(engine::Input::KeyEscape, true);
  RunFrames(1);
  engine().input().PushKey(engine::Input::KeyEscape, false);
  RunFrames(1);
  EXPECT_FALSE(Gate()->keyboard);
  EXPECT_EQ(Gate()->testCount, 2);

  Enter("kelp31");
  EXPECT_TRUE(Gate()->launchingGame);
  // Accepting the password sets `launchingGame` at once, while the launcher's own flag follows
  // later, so the two must not be taken for the same state.
  EXPECT_FALSE(Korvel::Launcher::Instance()->launched()) << "the launch waits for the fade to black";
  ASSERT_TRUE(RunUntilIn(SceneReferences::GameScene));
  EXPECT_FALSE(app().quitRequested());
  engine::log::SetFile("");
  const std::string file = LogFile();
  // Finding this line first proves that the attempts did reach the log; otherwise the search for
  // typed text below would succeed on an empty file.
  EXPECT_NE(file.find("ACCESS GATE: WRONG ACCESS CODE (attempt 2 of 3)"), std::string::npos);
  for (const char* typed : {"kelp3", "KELP31", "kelp31"})
    EXPECT_EQ(file.find(typed), std::string::npos) << "the log holds a typed password: " << typed;
}

TEST_F(AccessGateTest, TheThirdWrongPasswordQuits) {
  StartGated();
  // An empty entry uses up an attempt like any other, and the trailing space is not trimmed away.
  for (const char* wrong : {"", "letmein", "kelp31 "}) {
    // Checked before each entry, so the quit has to come from the third one and no sooner.
    EXPECT_FALSE(app().quitRequested());
    Enter(wrong);
  }
  EXPECT_TRUE(app().quitRequested());
  EXPECT_FALSE(Korvel::Launcher::Instance()->launched());
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "GameData.gd")) << "nothing was loaded, so nothing is saved";
}

TEST(AccessGateSettingsTest, OnlyThePasswordMatchesAndItIsNotKept) {
  const auto settings = Korvel::AccessGateSettings::FromPassword("kelp31", std::vector<uint8_t>(16, 7), 50);
  EXPECT_TRUE(settings.Matches("kelp31"));
  // Covers an empty entry, one character too few, one too many, a different case and a leading
  // space: the match must be exact.
  for (const char* other : {"", "kelp3", "kelp311", "Kelp31", " kelp31"})
    EXPECT_FALSE(settings.Matches(other)) << other;
  EXPECT_EQ(settings.passwordHash.size(), 32u);
  const std::string hash(settings.passwordHash.begin(), settings.passwordHash.end());
  // The stored bytes must not contain the password as plain text.
  EXPECT_EQ(hash.find("kelp31"), std::string::npos);
  Korvel::AccessGateSettings none;
  EXPECT_FALSE(none.Matches("")) << "settings without a hash open to nothing";
}

}  // namespace
