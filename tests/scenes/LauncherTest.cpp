// The launcher: the splash's timing, the first start straight into mission 1 (won by the
// autopilot, then quit), and every later start in the menu with what the first one booked.
#include <gtest/gtest.h>

#include <fstream>

#include "LauncherTestSupport.h"
#include "TextFit.h"
#include "core/GlobalObjects.h"
#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "engine/app/Application.h"
#include "flow/Launcher.h"
#include "flow/OptOutHandler.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "persistence/DataManager.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/SettingsManager.h"
#include "scenes/AutoplayOnwards.h"
#include "scenes/ControlLookup.h"

using engine::LogLevel;
using Korvel::PlayerData;
using Korvel::SceneReferences;

namespace {

class LauncherTest : public launcher_test::GameStartsTest {
 protected:
  // Start() replaces the engine, so engine() is looked up again at each call and the check
  // measures the scene of the start now running.
  void ExpectSceneTextsInsideTheirBoxes() { test_support::ExpectSceneTextsInsideTheirBoxes(engine()); }
};

// Samples the state once per step and keeps the first time at which the root exists and a scene
// load is under way, both measured from the launcher scene's own load.
TEST_F(LauncherTest, TheRootComesHalfwayThroughTheSplashAndTheNextSceneIsAskedForAtItsEnd) {
  Start();
  RunFrames(1);
  // This must stop the test on failure: sceneTimes is filled together with scenes, and its first
  // entry is read next.
  ASSERT_EQ(scenes, std::vector<std::string>{SceneReferences::LauncherScene});
  const double start = sceneTimes[0];
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  ASSERT_TRUE(Korvel::Launcher::Instance());
  EXPECT_TRUE(Korvel::Launcher::Instance()->splashScreenContainer->activeInHierarchy());
  // -1 stands for "not seen yet". If the five seconds run out first, a value still at -1 fails its
  // time check below.
  double rootAt = -1, loadAt = -1;
  bool loadedBeforeLaunch = false;
  RunUntil(
      [&] {
        const double t = engine().time().time - start;
        if (rootAt < 0 && Korvel::GlobalObjects::Instance()) rootAt = t;
        if (loadAt < 0 && Korvel::SceneLoader::IsLoadingScene()) loadAt = t;
        // Tested after loadAt is updated, so the step in which the load begins no longer counts.
        // The records may already be there in that step, as the launch loads them just before it
        // asks for the scene.
        if (loadAt < 0) loadedBeforeLaunch |= Korvel::DataManager::gameLoaded;
        return loadAt >= 0;
      },
      5);
  // The tolerance of 0.05 s is three frames at 60 frames a second.
  EXPECT_NEAR(rootAt, 1.0, 0.05);
  EXPECT_NEAR(loadAt, 2.0, 0.05);
  EXPECT_FALSE(loadedBeforeLaunch) << "the records are loaded by the launch step";
  EXPECT_TRUE(Korvel::DataManager::gameLoaded);
}

// Two starts share one data folder, the log and the prompt counter. What the second start shows
// beyond its scene list must therefore have come through the files the first one wrote.
TEST_F(LauncherTest, FirstStartPlaysMissionOneThenLaterStartsOpenTheMenu) {
  int privacyPrompts = 0;
  Start();
  RunFrames(1);
  // Subscribed while the splash still runs, ahead of the launch that raises the prompt.
  Korvel::Launcher::OnRequirePromptPrivacyData.Subscribe([&] { ++privacyPrompts; });
  Korvel::AddAutopilot(engine(), false);
  ASSERT_TRUE(RunUntilIn(SceneReferences::GameScene));
  EXPECT_EQ(scenes, (std::vector<std::string>{SceneReferences::LauncherScene, SceneReferences::GameScene}));
  EXPECT_EQ(privacyPrompts, 1);
  ASSERT_TRUE(Korvel::LevelManager::currentLevel);
  EXPECT_EQ(Korvel::LevelManager::currentLevel->levelID, 0);

  // The records of a first start, as the upkeep leaves them.
  size_t notFound = 0;
  // Each comparison adds 0 or 1, so the sum counts the lines that equal this text as a whole.
  for (const auto& line : log.Lines()) notFound += line.text == "BF LOAD DATA: ERROR DATA NOT FOUND !";
  EXPECT_EQ(notFound, 2u);
  const auto& content = *launcher_test::ShippedContent();
  const PlayerData& player = PlayerData::current;
  EXPECT_FALSE(player.firstLaunch);
  // A fresh record gets one entry for each level, achievement, expedition and corporation of the
  // content, so the sizes have to match.
  EXPECT_EQ(player.levelDatas.size(), content.levelDatas.size());
  EXPECT_EQ(player.achievementDatas.size(), content.achievementDatas.size());
  EXPECT_EQ(player.expeditionDatas.size(), content.expeditionDatas.size());
  EXPECT_EQ(player.corporationDatas.size(), content.corporationsData->corporationDatas.size());
  // These stop the test before the fixed indexes below could reach into an empty list.
  ASSERT_FALSE(content.achievementDatas.empty());
  ASSERT_FALSE(content.expeditionDatas.empty());
  ASSERT_GE(content.turretSkinDatas.size(), 2u);
  EXPECT_TRUE(player.levelDatas[0].unlocked);
  EXPECT_FALSE(player.levelDatas[1].unlocked);
  EXPECT_TRUE(player.expeditionDatas[0].unlocked);
  EXPECT_EQ(player.version, content.gamePData->playerDataVersion);
  EXPECT_GT(player.version, 0);
  ASSERT_TRUE(Korvel::ShopUData::current);
  const Korvel::ShopUData& shop = *Korvel::ShopUData::current;
  // Equal sizes are required first, because the loop uses the same index on both lists.
  ASSERT_EQ(shop.turretSkins.size(), content.turretSkinDatas.size());
  for (size_t i = 0; i < shop.turretSkins.size(); ++i)
    EXPECT_EQ(shop.turretSkins[i].id, content.turretSkinDatas[i]->id);
  EXPECT_TRUE(shop.turretSkins[0].purchased);
  EXPECT_FALSE(shop.turretSkins[1].purchased);
  EXPECT_EQ(shop.turretSkinIDSelected, content.turretSkinDatas[0]->id);

  // The data-privacy window of the first start, answered; the autopilot wins mission 1; the
  // window is closed on the victory screen.
  ASSERT_TRUE(RunUntil([] { return Korvel::OpenPrivacyWindow() != nullptr; }, 3));
  // Measured before the button is pressed, while the window is still open.
  test_support::ExpectTextsInsideTheirBoxes(*Korvel::OpenPrivacyWindow()->canvas);
  Korvel::OpenPrivacyWindow()->continueButton->Press();
  RunFrames(300);
  ExpectSceneTextsInsideTheirBoxes();  // the mission's HUD
  // gameStop turns true at a defeat as well as at a victory, so levelCompleted is checked
  // separately below.
  ASSERT_TRUE(RunUntil([] { return Korvel::GameController::instance()->gameStop; }, 600));
  RunFrames(300);
  ExpectSceneTextsInsideTheirBoxes();  // the victory window
  ASSERT_TRUE(Korvel::GameController::instance()->levelCompleted);
  // Taken after the victory window has had 300 frames, five seconds at 60 a second, so it is the
  // final sum the next start has to load.
  const int credits = PlayerData::current.credits;
  RunFrames(30);
  Quit();

  // Clears the scene list but neither the log nor the counter. The checks below therefore expect
  // this start's two scenes, but the prompts and errors of both starts together.
  Start();
  ASSERT_TRUE(RunUntilIn(SceneReferences::MenuScene));
  EXPECT_EQ(scenes, (std::vector<std::string>{SceneReferences::LauncherScene, SceneReferences::MenuScene}));
  EXPECT_EQ(privacyPrompts, 1) << "asked for on the first start only";
  EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "only the first start's two missing files";
  EXPECT_TRUE(PlayerData::current.levelDatas[0].completed);
  EXPECT_TRUE(PlayerData::current.levelDatas[1].unlocked);
  // A win opens just the next mission: with index 0 completed, index 1 is open and index 2 stays
  // locked.
  EXPECT_FALSE(PlayerData::current.levelDatas[2].unlocked);
  EXPECT_EQ(PlayerData::current.credits, credits);
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "Shop.data"));
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "data" / "GameSettings.txt"));
  RunFrames(240);
  ExpectSceneTextsInsideTheirBoxes();  // the menu's start panel
}

// Each NotifyPause call in the game scene saves, the resume as well as the pause, so one pause and
// one resume make two saves.
TEST_F(LauncherTest, PausesSaveOnceLoadedAndEachPauseStampsTheSession) {
  Start();
  // Half a second at 60 frames a second, well before the root appears at one second.
  RunFrames(30);  // the splash: nothing is loaded yet
  app().NotifyPause(true);
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "GameData.gd")) << "a pause during the splash saves nothing";
  app().NotifyPause(false);
  ASSERT_TRUE(RunUntilIn(SceneReferences::GameScene));
  // Drops the lines of the splash and the load, so the counts at the end cover just the two calls
  // below.
  log.Clear();
  app().NotifyPause(true);
  // Read back from the file, as PlayerData::current would not show whether anything was written.
  const auto first = Korvel::DataSaver_BinaryFormatter::LoadData<PlayerData>((dataDir() / "GameData.gd").string());
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->firstLaunch) << "the first start is over once it has been saved";
  // Time has to pass between the two saves, because the stamps are compared with a strict "greater
  // than".
  RunFrames(60);
  app().NotifyPause(false);
  const auto second = Korvel::DataSaver_BinaryFormatter::LoadData<PlayerData>((dataDir() / "GameData.gd").string());
  ASSERT_TRUE(second);
  EXPECT_GT(second->lastSessionTime.Ticks(), first->lastSessionTime.Ticks());
  size_t saves = 0, notices = 0;
  for (const auto& line : log.Lines()) {
    saves += line.text == "GAME SAVED !";
    notices += line.text == "SAVE ONLY ON MOBILE";
  }
  EXPECT_EQ(saves, 2u);
  EXPECT_EQ(notices, 2u);
}

}  // namespace

namespace {

class DamagedRecordsTest : public launcher_test::GameStartsTest {};

// Files that are there but hold no record: each is kept aside whole and said so once, the game
// plays on with a fresh record (a first start again), and the next save writes good files.
TEST_F(DamagedRecordsTest, EachDamagedFileIsKeptAsideAndTheGamePlaysOnFresh) {
  // The first text is given its length of 7 because it begins with a zero byte; built from the
  // literal alone it would end up empty.
  const std::pair<std::filesystem::path, std::string> files[] = {
      {dataDir() / "GameData.gd", std::string("\x00\x01\x00\x00\x00\xff\xff", 7)},
      {dataDir() / "Shop.data", "not a record"},
      {dataDir() / "data" / "GameSettings.txt", "{ \"musicOn\": tru"},
  };
  // An ofstream creates a file but not its folder, so "data" has to exist first.
  std::filesystem::create_directories(dataDir() / "data");
  // Binary mode writes the bytes unchanged, and each temporary stream closes at the end of its
  // statement, so the files are complete before the start.
  for (const auto& [path, text] : files) std::ofstream(path, std::ios::binary) << text;
  Start();
  ASSERT_TRUE(RunUntilIn(SceneReferences::GameScene)) << "the player is not stopped";
  for (const auto& [path, text] : files) {
    // Collects the files in the same folder whose names begin with the damaged file's name, such
    // as "GameData.gd.unreadable-" and whatever follows. rfind with position 0 tests for a prefix.
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
      if (entry.path().filename().string().rfind(path.filename().string() + ".unreadable-", 0) == 0)
        aside.push_back(entry.path().string());
    ASSERT_EQ(aside.size(), 1u) << path;
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), text)
        << "kept whole: " << path;
    size_t said = 0;
    for (const auto& line : log.Lines())
      said += line.level == LogLevel::Warning && line.text.find(aside[0]) != std::string::npos;
    EXPECT_EQ(said, 1u) << "one warning names the kept file " << aside[0];
  }
  // Nothing of the cut-off settings text is taken over: the whole record is compared.
  EXPECT_EQ(Korvel::SettingsManager::gameSettings, (Korvel::GameSettings{true, 1, 1, true, true, false}));
  EXPECT_EQ(PlayerData::current.credits, 0);
  Quit();
  // Existence alone does not prove the contents good. The start below does, by loading the files
  // without a warning and going to the menu instead of mission 1.
  for (const auto& [path, text] : files) EXPECT_TRUE(std::filesystem::exists(path)) << "written fresh: " << path;
  // The log outlives a start, so the warnings about the damaged files would otherwise be counted
  // again.
  log.Clear();
  Start();
  ASSERT_TRUE(RunUntilIn(SceneReferences::MenuScene));
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u) << "the fresh files load cleanly";
}

}  // namespace
