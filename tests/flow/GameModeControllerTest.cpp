/*
 * Checks how a game scene takes its mode from a static value, switches its objects to match, and
 * leads back to the menu or into a reload. The mode has to be set before StartIn, because the
 * scene's controller applies it as the scene loads. Tests that leave the scene also call MakeRoot,
 * which supplies the loader and the fader, and then watch the recorded loads. The overlay tests
 * build their widgets in the same scene and follow a press on the home button through the
 * controller to the menu.
 */
#include <gtest/gtest.h>

#include "SceneFlowSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameModeController.h"
#include "flow/UI_PlayerData.h"
#include "services/MusicManager.h"

using namespace Korvel;
using scene_flow_test::SceneFlowTest;

namespace {

class GameModeTest : public SceneFlowTest {
 protected:
  // The scene looks up its builder at each load, so a reload creates new objects and a new
  // controller.
  GameModeTest() {
    // The game scene: mission objects, expedition objects and one object listed under both.
    builders["Game"] = [](engine::Scene& s) {
      auto& mission = s.CreateGameObject("mission");
      auto& expedition = s.CreateGameObject("expedition");
      auto& shared = s.CreateGameObject("shared");
      auto& go = s.CreateGameObject("Game mode");
      auto& mode = go.AddComponent<GameModeController>();
      mode.gameModeContainers = {{GameMode::Mission, {&mission, &shared}},
                                 {GameMode::Expedition, {&expedition, &shared}}};
    };
  }
  // Find has to return switched-off objects too, since its result is used without a null check and
  // many of the expected answers are false.
  bool Active(const char* name) { return engine().Find(name)->activeSelf(); }
  GameModeController& Mode() { return *GameModeController::Instance(); }
};

TEST_F(GameModeTest, SwitchesOnTheObjectsOfTheRecordedMode) {
  struct Case {
    GameMode mode;
    bool mission, expedition, shared;
  };
  // The object listed under both modes ends as the later container leaves it.
  for (const Case& c : {Case{GameMode::Mission, true, false, false}, Case{GameMode::Expedition, false, true, true}}) {
    SCOPED_TRACE(int(c.mode));
    // The second pass loads the scene anew, so nothing switched by the first one carries over.
    GameModeController::currentGameMode = c.mode;
    StartIn("Game");
    EXPECT_EQ(Active("mission"), c.mission);
    EXPECT_EQ(Active("expedition"), c.expedition);
    EXPECT_EQ(Active("shared"), c.shared);
  }
}

TEST_F(GameModeTest, NeverWrittenModeIsMission) {
  StartIn("Game");
  EXPECT_EQ(GameModeController::currentGameMode, GameMode::Mission);
  EXPECT_TRUE(Active("mission"));
  EXPECT_FALSE(Active("expedition"));
}

TEST_F(GameModeTest, GameSceneSwitchesToTheGameMusic) {
  auto& root = engine().CreateGameObject("music");
  root.SetActive(false);
  auto& music = root.AddComponent<MusicManager>();
  music.musics = {{"menu", engine::AudioClip::Silence("menu", 4, 1000), 1},
                  {"game", engine::AudioClip::Silence("game", 4, 1000), 1}};
  // The manager has to outlive the change from Menu to Game, or there would be no menu track left
  // to fade out.
  engine().DontDestroyOnLoad(root);
  root.SetActive(true);
  StartIn("Menu");
  MusicManager::PlayMusic("menu");
  StartIn("Game");
  RunFrames(1);
  EXPECT_TRUE(music.isInTransition()) << "the menu's track fades out first";
  // Long enough for the fade-out to end and the new track to take over.
  RunSeconds(2.1);
  ASSERT_NE(music.currentMusic(), nullptr);
  EXPECT_EQ(music.currentMusic()->musicName, "game");
  EXPECT_TRUE(MusicManager::IsPlaying());
}

TEST_F(GameModeTest, GoingHomeTwiceRaisesTheEventTwiceButLoadsTheMenuOnce) {
  StartIn("Game");
  MakeRoot();
  int home = 0;
  Mode().OnGoHome.Subscribe([&] { ++home; });
  // Unscaled time, to match what the fixture records in loadTimes.
  const double t0 = engine().time().unscaledTime;
  Mode().LoadHome();
  // The first call has already set loadingScene, which holds back a second load. The event is
  // raised before that guard matters, so it counts both calls.
  Mode().LoadHome();
  EXPECT_EQ(home, 2);
  EXPECT_TRUE(Mode().loadingScene());
  EXPECT_TRUE(UI_ScreenFader::Faded()) << "the fade to black starts at once";
  ASSERT_TRUE(RunUntil([&] { return !loads.empty(); }, 6));
  EXPECT_GE(loadTimes[0] - t0, 1 + 2.0) << "the loader waits 1 s before its own sequence";
  // Gives a wrong second load time to happen before the list is compared.
  RunSeconds(3);
  EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

TEST_F(GameModeTest, ReloadPlaysTheSameModeAgainWithAFreshGuard) {
  GameModeController::currentGameMode = GameMode::Expedition;
  StartIn("Game");
  MakeRoot();
  // A Ref turns false once its object is destroyed, which the check below needs; a plain pointer
  // would be left dangling by the reload.
  engine::Ref<GameModeController> first(&Mode());
  first->ReloadGame();
  // The load is recorded while the loader may still be busy, so the wait also covers the end of
  // its sequence.
  ASSERT_TRUE(RunUntil([&] { return !loads.empty() && !SceneLoader::IsLoadingScene(); }, 6));
  EXPECT_EQ(loads, std::vector<std::string>{"Game"});
  EXPECT_FALSE(first) << "the old scene's controller is gone";
  ASSERT_NE(GameModeController::Instance(), nullptr);
  EXPECT_FALSE(Mode().loadingScene());
  // The static mode survives the reload although the controller does not.
  EXPECT_TRUE(Active("expedition"));
  EXPECT_FALSE(Active("mission"));
}

class PlayerDataOverlayTest : public GameModeTest {
 protected:
  UI_PlayerData& MakeOverlay() {
    auto& go = engine().CreateGameObject("Player data");
    go.SetActive(false);
    auto& overlay = go.AddComponent<UI_PlayerData>();
    auto& box = engine().CreateGameObject("container", &go.transform());
    overlay.container = &box.AddComponent<engine::ui::CanvasGroup>();
    overlay.homeTouch = &engine().CreateGameObject("home", &box.transform()).AddComponent<UI_Touch>();
    go.SetActive(true);
    // The container is created active, and this frame lets the overlay hide it.
    RunFrames(1);
    return overlay;
  }
};

TEST_F(PlayerDataOverlayTest, OpensFadingInWithOrWithoutTheHomeButton) {
  StartIn("Game");
  UI_PlayerData& overlay = MakeOverlay();
  EXPECT_FALSE(overlay.container->gameObject().activeSelf()) << "hidden until opened";

  overlay.Open(false);
  EXPECT_TRUE(overlay.container->gameObject().activeSelf());
  EXPECT_FALSE(overlay.homeTouch->gameObject().activeSelf());
  RunSeconds(0.25);
  // Wide bounds: they show a fade under way without fixing its curve. By 0.25 + 0.35 = 0.6 s it
  // must be complete.
  EXPECT_GT(overlay.container->alpha(), 0.2f);
  EXPECT_LT(overlay.container->alpha(), 0.8f);
  RunSeconds(0.35);
  EXPECT_FLOAT_EQ(overlay.container->alpha(), 1);
  EXPECT_TRUE(overlay.container->interactable());
  EXPECT_TRUE(overlay.container->blocksRaycasts());

  // Opened again without closing: the home button follows the latest call.
  overlay.Open(true);
  EXPECT_TRUE(overlay.homeTouch->gameObject().activeSelf());
}

TEST_F(PlayerDataOverlayTest, HomeButtonGoesHome) {
  StartIn("Game");
  // The press ends in a scene load, which needs the loader made here.
  MakeRoot();
  UI_PlayerData& overlay = MakeOverlay();
  int home = 0;
  Mode().OnGoHome.Subscribe([&] { ++home; });
  overlay.Open(true);
  overlay.homeTouch->Press();
  EXPECT_EQ(home, 1);
  ASSERT_TRUE(RunUntil([&] { return !loads.empty(); }, 6));
  EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

}  // namespace
