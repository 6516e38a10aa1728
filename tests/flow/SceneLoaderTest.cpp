/*
 * Runs scene changes against a live engine and checks what the player would see on the way. Most
 * tests put the engine in a scene with StartIn, build the persistent objects with MakeRoot, ask
 * for a change through the static SceneLoader::LoadScene, then step frames and look at the panels,
 * fill bar, fader and current scene. The fixture's loads list shows which scenes came in and in
 * what order. A request returns at once with accepted or refused, while the change itself needs
 * later frames, so each test has to run frames before it checks the outcome. The last test builds
 * its root from AddSceneLoading instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SceneFlowSupport.h"
#include "engine/core/Template.h"
#include "flow/LoadingScreen.h"

using namespace Korvel;
using scene_flow_test::kTips;
using scene_flow_test::SceneFlowTest;

namespace {

// What the loading screen shows, frame by frame, in real seconds after the request.
struct Step {
  double t;
  bool panel, faded;
  float fill;
  std::string scene;
};

TEST_F(SceneFlowTest, LoadRunsItsSequenceOnRealTimeWhileGameTimeStandsStill) {
  StartIn("Menu");
  MakeRoot();
  // With the scale at 0 a wait counted in game time would never end, so reaching the new scene at
  // all shows that the sequence runs on unscaled time.
  engine().time().timeScale = 0;  // the pause screen's home button, say
  const double t0 = engine().time().unscaledTime;
  const double gameTime0 = engine().time().time;
  ASSERT_TRUE(SceneLoader::LoadScene("Game", 1));
  EXPECT_TRUE(Loading());
  EXPECT_NE(Tip(), "") << "a tip is shown with the request";

  std::vector<Step> steps;
  // Stops at the first recorded load, or after 6 real seconds so that a stuck sequence fails the
  // assertion below instead of looping forever. Each sample is taken after its frame, so the last
  // one belongs to the frame in which the load was recorded.
  while (loads.empty() && engine().time().unscaledTime - t0 < 6) {
    RunFrames(1);
    steps.push_back({engine().time().unscaledTime - t0, LoadingPanelShown(), UI_ScreenFader::Faded(), Fill(), Scene()});
  }
  ASSERT_EQ(loads, std::vector<std::string>{"Game"});
  const double shownAt = loadTimes[0] - t0;
  // The four stages add up to 3.0 s; the upper bound leaves 0.4 s for frame rounding and the load
  // itself.
  EXPECT_GE(shownAt, 1 + 0.5 + 1 + 0.5) << "delay, fade in, full bar, fade to black";
  EXPECT_LT(shownAt, 3.4);

  float lastFill = 0;
  bool sawPartial = false;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.t);
    // Samples between 0.98 and 1.05 s are left unchecked, because the frame on which the 1 s delay
    // ends may fall on either side.
    if (s.t < 0.98) {
      EXPECT_FALSE(s.panel) << "the delay comes first";
    }
    if (s.t > 1.05 && s.scene == "Menu") {
      EXPECT_TRUE(s.panel);
    }
    // The panel fades in from 1.0 to 1.5 s, and the bar must stay empty until that is over.
    if (s.t > 1.05 && s.t < 1.48) {
      EXPECT_EQ(s.fill, 0);
    }
    if (!s.panel) continue;  // the bar is reset when the panel shows
    EXPECT_GE(s.fill, lastFill);
    lastFill = s.fill;
    // A bar that jumped straight from empty to full would leave this false.
    sawPartial |= s.fill > 0 && s.fill < 0.91f;
    // The fade to black takes the last 0.5 s before the load; the extra 0.05 s is slack. With a
    // load at 3.1 s, samples before 2.55 s must not be black.
    if (s.scene == "Menu" && s.t < shownAt - 0.55) {
      EXPECT_FALSE(s.faded);
    }
  }
  EXPECT_TRUE(sawPartial) << "the bar follows the background load";
  EXPECT_EQ(steps.back().fill, 1);
  EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const Step& s) { return s.faded && s.t > shownAt - 0.55; }))
      << "the screen goes black before the new scene";
  // Loading is already over on the frame of the load, while the panel and the black screen are
  // given one more frame to go.
  EXPECT_FALSE(Loading());
  RunFrames(1);
  EXPECT_FALSE(LoadingPanelShown());
  EXPECT_FALSE(UI_ScreenFader::Faded()) << "fading in again over the new scene";
  RunSeconds(2);
  EXPECT_FALSE(UI_ScreenFader::Faded()) << "no second fade to black once the scene is in";
  EXPECT_EQ(engine().time().time, gameTime0) << "game time never moved";
}

TEST_F(SceneFlowTest, RequestDuringALoadIsDroppedNotQueued) {
  StartIn("Menu");
  MakeRoot();
  EXPECT_TRUE(SceneLoader::LoadScene("Game", 0));
  EXPECT_FALSE(SceneLoader::LoadScene("Launcher", 0));
  // Even without a delay the stages take about 0.5 + 1 + 0.5 = 2 s, so the next request still
  // meets a running load.
  RunSeconds(2);
  EXPECT_FALSE(SceneLoader::LoadScene("Launcher", 0));
  // Long enough for a queued Launcher load to have finished too, so its absence from the list
  // proves that the request was dropped.
  RunSeconds(4);
  EXPECT_EQ(loads, std::vector<std::string>{"Game"});
  EXPECT_EQ(Scene(), "Game");
}

TEST_F(SceneFlowTest, BackgroundPicturesTakeTurnsAndTipsChangeAcrossScenes) {
  StartIn("Launcher");
  MakeRoot(3);
  // The starting picture counts as the first turn: one entry here plus six loads gives seven,
  // enough to go round the three pictures twice and begin again.
  std::vector<std::string> seen{Background()};
  std::set<std::string> tips;
  for (const char* next : {"Menu", "Game", "Menu", "Game", "Menu", "Game"}) {
    ASSERT_TRUE(SceneLoader::LoadScene(next, 0));
    tips.insert(Tip());
    // The load must be over before the next pass, since a request made during it would be refused.
    ASSERT_TRUE(RunUntil([&] { return !Loading(); }, 5));
    seen.push_back(Background());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"background 0", "background 1", "background 2", "background 0",
                                            "background 1", "background 2", "background 0"}));
  // Repeated tips collapse in the set, so this only asks for two different ones in six loads and
  // allows the same tip to be drawn again.
  EXPECT_GT(tips.size(), 1u) << "a tip drawn afresh for each load";
  for (const std::string& tip : tips) EXPECT_NE(std::find(kTips.begin(), kTips.end(), tip), kTips.end()) << tip;
}

TEST_F(SceneFlowTest, LeavingTheLauncherShowsItsPanelAndLaunchesTheGameOnce) {
  StartIn("Launcher");
  MakeRoot();
  int launches = 0;
  SceneLoader::OnLaunchGame.Subscribe([&] { ++launches; });
  loader->LauncherMode();
  ASSERT_TRUE(SceneLoader::LoadScene("Menu", 0));
  RunSeconds(1);
  EXPECT_TRUE(LauncherPanelShown());
  EXPECT_FALSE(LoadingPanelShown());
  // Waits for the launch event rather than for the end of loading, so the checks that follow show
  // that the scene is in and the panel gone by the time the event arrives.
  ASSERT_TRUE(RunUntil([&] { return launches == 1; }, 5));
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_FALSE(LauncherPanelShown());
  EXPECT_FALSE(loader->isLauncher);

  // The first load cleared isLauncher, so this one must use the ordinary loading panel.
  ASSERT_TRUE(SceneLoader::LoadScene("Game", 0));
  RunSeconds(1);
  EXPECT_TRUE(LoadingPanelShown());
  EXPECT_FALSE(LauncherPanelShown());
  ASSERT_TRUE(RunUntil([&] { return !Loading(); }, 5));
  // Gives a late second launch event time to show up before the count is checked.
  RunSeconds(0.5);
  EXPECT_EQ(launches, 1);
}

TEST_F(SceneFlowTest, UnknownSceneIsRefusedWithoutLeavingTheLoaderStuck) {
  StartIn("Menu");
  MakeRoot();
  EXPECT_FALSE(SceneLoader::LoadScene("Credits", 0));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no scene named \"Credits\""));
  EXPECT_FALSE(Loading());
  // A refused request must not leave the loading state set, or this valid one would be turned away
  // as well.
  EXPECT_TRUE(SceneLoader::LoadScene("Game", 0));
  EXPECT_TRUE(RunUntil([&] { return Scene() == "Game"; }, 5));
}

TEST_F(SceneFlowTest, SceneInfoRemembersThePreviousScene) {
  StartIn("Launcher");
  MakeRoot();
  EXPECT_EQ(info->CurrentScene(), "Launcher");
  // Before any change the previous scene reads the same as the current one, not empty.
  EXPECT_EQ(info->LastScene(), "Launcher");
  SceneLoader::LoadScene("Menu", 0);
  ASSERT_TRUE(RunUntil([&] { return !Loading(); }, 5));
  SceneLoader::LoadScene("Game", 0);
  ASSERT_TRUE(RunUntil([&] { return !Loading(); }, 5));
  EXPECT_EQ(info->CurrentScene(), "Game");
  EXPECT_EQ(info->LastScene(), "Menu");
}

TEST_F(SceneFlowTest, SecondCopiesRemoveThemselves) {
  StartIn("Menu");
  MakeRoot();
  auto& copy = engine().CreateGameObject("copy");
  copy.AddComponent<SceneLoader>();
  auto& copy2 = engine().CreateGameObject("copy 2");
  copy2.AddComponent<SceneInfo>();
  // The copies are looked up after a frame has run. Their whole game objects must be gone, not
  // just the added components, and both instances must still be the first ones.
  RunFrames(1);
  EXPECT_EQ(engine().Find("copy"), nullptr);
  EXPECT_EQ(engine().Find("copy 2"), nullptr);
  EXPECT_EQ(SceneLoader::instance(), loader);
  EXPECT_EQ(SceneInfo::Instance(), info);
}

TEST_F(SceneFlowTest, WithoutALoaderTheSceneChangesAtTheEndOfTheFrame) {
  StartIn("Menu");
  EXPECT_TRUE(SceneLoader::LoadScene("Game"));
  // The change is still pending until the frame ends, so it blocks a second request just as a
  // running sequence does.
  EXPECT_TRUE(Loading());
  EXPECT_FALSE(SceneLoader::LoadScene("Menu"));
  RunFrames(1);
  EXPECT_EQ(loads, std::vector<std::string>{"Game"});
  EXPECT_FALSE(Loading());
}

}  // namespace

namespace {

class LoadingScreenTest : public EngineTest {};

// The screens built for the persistent root drive a whole scene change: tip, bar, pictures and
// the fade over the next scene.
TEST_F(LoadingScreenTest, BuiltScreensCarryALoad) {
  engine().RegisterScene("Menu", [](engine::Scene&) {});
  engine().RegisterScene("Game", [](engine::Scene&) {});
  engine().LoadScene("Menu");
  RunFrames(1);
  const engine::Template rootTemplate{"Global Objects", [](engine::GameObject& go) { AddSceneLoading(go); }};
  engine::GameObject* root = engine().Instantiate(rootTemplate);
  // The loader has to outlive the Menu scene, because its sequence is still running when Game
  // replaces it.
  engine().DontDestroyOnLoad(*root);
  RunFrames(1);
  SceneLoader* loader = SceneLoader::instance();
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(UI_ScreenFader::Instance(), nullptr);
  const std::string firstPicture = loader->backgroundImage->sprite()->name;
  EXPECT_FALSE(loader->loadingPanel->activeSelf());

  ASSERT_TRUE(SceneLoader::LoadScene("Game", 0));
  const auto& tips = loader->uiTips->tips;
  EXPECT_NE(std::find(tips.begin(), tips.end(), loader->uiTips->tipText->text()), tips.end());
  // Past the 0.5 s fade in, so the bar has begun to fill.
  RunSeconds(0.6);
  EXPECT_TRUE(loader->loadingPanel->activeInHierarchy());
  EXPECT_GT(loader->progressImage->fillAmount(), 0);
  ASSERT_TRUE(RunUntil([] { return engine::Engine::Current().activeScene().name() == "Game"; }, 5));
  RunSeconds(1.1);
  EXPECT_FALSE(loader->loadingPanel->activeSelf());
  EXPECT_NE(loader->backgroundImage->sprite()->name, firstPicture);
  EXPECT_FALSE(UI_ScreenFader::Instance()->screenImage->gameObject().activeSelf()) << "faded in over the new scene";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
