// Cut scenes: the timeline's length, captions, the skip button revealed by a touch, the single
// completion behind the fade; and the shipped missions that name a cut scene playing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/CinematicController.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/toolkit/UI_Touch.h"

namespace {

using Korvel::Cinematic;
using Korvel::CinematicController;
using Korvel::CinematicStep;

// The delay counts from the end of the step before. Two steps of delay 1 and duration 2 are
// therefore due at 1-3 s and 4-6 s.
CinematicStep Step(float delay, float duration, std::string text) {
  CinematicStep s;
  s.delay = delay;
  s.duration = duration;
  s.text = std::move(text);
  return s;
}

// Completions are counted and the event ids are kept in lists, so an event raised twice shows up
// as a failure.
class CinematicTest : public EngineTest {
 protected:
  // A controller with one cut scene (id 3) of `length` seconds and its captions.
  CinematicController& Controller(float length, std::vector<CinematicStep> steps) {
    engine::GameObject& go = engine().CreateGameObject("Cinematics");
    go.SetActive(false);  // authored before it wakes
    auto& controller = go.AddComponent<CinematicController>();
    engine::GameObject& ui = engine().CreateGameObject("UI");
    ui.AddComponent<engine::ui::RectTransform>();
    controller.cinematicUI = &ui;
    controller.titleText = &engine().CreateGameObject("Title", &ui.transform()).AddComponent<engine::ui::Text>();
    engine::GameObject& skip = engine().CreateGameObject("Skip", &ui.transform());
    controller.skipImage = &skip.AddComponent<engine::ui::Image>();
    controller.skipButton = &skip.AddComponent<Korvel::UI_Touch>();
    controller.screenTouch = &engine().CreateGameObject("Touch", &ui.transform()).AddComponent<Korvel::UI_Touch>();
    // The template builds a new cut scene under its root at each load. The length and the steps
    // are captured by value because the function runs after Controller has returned.
    controller.cinematicDatas.push_back({3, engine::Template{"Cut", [length, steps](engine::GameObject& root) {
                                                               auto& timeline =
                                                                   root.AddComponent<engine::TimelinePlayer>();
                                                               // The timeline gets no content, just a length, which
                                                               // decides when the cut scene ends.
                                                               timeline.SetDuration(length);
                                                               auto& c = root.AddComponent<Cinematic>();
                                                               c.cinematicPlayer = &timeline;
                                                               c.cinematicSteps = steps;
                                                             }}});
    go.SetActive(true);
    // Subscribed on this one controller, whereas the start and skip events below are static. Those
    // two carry the id as text, so cut scene 3 arrives as "3".
    controller.OnCinematicCompleted.Subscribe([this] {
      ++completed;
      completedAt = engine().time().time;
    });
    CinematicController::OnStartCinematic.Subscribe([this](const std::string& id) { started.push_back(id); });
    CinematicController::OnSkipCinematic.Subscribe([this](const std::string& id) { skipped.push_back(id); });
    return controller;
  }
  double Now() { return engine().time().time; }

  int completed = 0;
  double completedAt = -1;
  std::vector<std::string> started, skipped;
};

TEST_F(CinematicTest, ACutSceneCompletesOnceAtItsLengthWithItsCaptionsOnTime) {
  CinematicController& c = Controller(10, {Step(1, 2, "One"), Step(1, 2, "Two")});
  c.LoadCinematic(3);
  ASSERT_TRUE(c.currentCinematic());
  EXPECT_FALSE(c.currentCinematic()->gameObject().activeSelf()) << "loaded hidden";
  // Measured from the call to PlayCinematic, since loading alone starts nothing.
  const double start = Now();
  c.PlayCinematic();
  EXPECT_EQ(started, std::vector<std::string>{"3"});
  EXPECT_TRUE(c.cinematicUI->activeSelf());
  EXPECT_TRUE(c.currentCinematic()->CinematicPlayer()->isPlaying());
  auto text = [&] { return c.titleText->text(); };
  RunSeconds(1.5);
  EXPECT_FALSE(text().empty());
  EXPECT_NE(text(), "One") << "typed letter by letter from 1 s to 2 s";
  RunSeconds(1);  // 2.5 s
  EXPECT_EQ(text(), "One");
  EXPECT_FLOAT_EQ(c.titleText->alpha(), 1);
  RunSeconds(1);  // 3.5 s: fading since 3 s
  EXPECT_LT(c.titleText->alpha(), 1);
  RunSeconds(1.6);  // 5.1 s
  // The second caption starts at 3 + 1 = 4 s and is typed out by 5 s.
  EXPECT_EQ(text(), "Two");
  RunSeconds(4.7);  // 9.8 s
  EXPECT_EQ(completed, 0);
  ASSERT_TRUE(RunUntil([&] { return completed > 0; }, 1));
  // The slack covers the frame in which the end is noticed.
  EXPECT_NEAR(completedAt - start, 10, 0.05);
  // Time for a wrong second completion to appear.
  RunSeconds(3);
  EXPECT_EQ(completed, 1);
  // Reaching the end by itself raises no skip event.
  EXPECT_TRUE(skipped.empty());
}

TEST_F(CinematicTest, ATouchRevealsTheSkipButtonOnceAndSkippingCompletesOnceAfterTheFade) {
  CinematicController& c = Controller(10, {Step(1, 2, "One")});
  c.LoadCinematic(3);
  c.PlayCinematic();
  EXPECT_FALSE(c.skipImage->raycastTarget()) << "hidden, it takes no touch";
  RunSeconds(2);
  c.screenTouch->Press();
  RunSeconds(0.4);
  EXPECT_TRUE(c.touchingScreen());
  EXPECT_TRUE(c.skipImage->raycastTarget());
  EXPECT_NEAR(c.skipImage->alpha(), 1, 0.01);
  // If this press restarted the 4 s, the button would still take touches at the next check.
  c.screenTouch->Press();  // within 4 s: changes nothing
  RunSeconds(3);           // 3.4 s after the touch: fading out
  EXPECT_FALSE(c.skipImage->raycastTarget());
  // 4.6 s after the first touch, past the 4 s during which further touches are ignored.
  RunSeconds(1.2);
  EXPECT_FALSE(c.touchingScreen()) << "the next touch may show it again";

  const double skipAt = Now();
  // Press acts on the button directly, so the skip works here even though the faded image takes no
  // touches. The second press, during the fade, has to be ignored.
  c.skipButton->Press();
  EXPECT_EQ(skipped, std::vector<std::string>{"3"});
  c.skipButton->Press();
  EXPECT_EQ(skipped.size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return completed > 0; }, 2));
  // The completion waits for the fade and comes 1 s after the first press, not at once.
  EXPECT_NEAR(completedAt - skipAt, 1, 0.05);
  // The skip came at 2 + 0.4 + 3 + 1.2 = 6.6 s and the completion near 7.6 s. Six more seconds
  // pass the 10 s mark, where the timeline's own end could have completed it again.
  RunSeconds(6);  // past the cut scene's own end
  EXPECT_EQ(completed, 1);
}

TEST_F(CinematicTest, UnknownAndMissingCutScenesAreRefusedWithTheirLines) {
  CinematicController& c = Controller(5, {});
  // Nothing is loaded yet, so this logs an error and raises no start event, which the last line of
  // the test confirms.
  c.PlayCinematic();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ERROR: NO CINEMATIC LOADED !"));
  c.LoadCinematic(9);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ERROR: CINEMATIC NOT FOUND !"));
  EXPECT_FALSE(c.HasCinematicID(9));
  c.LoadCinematic(3);
  // Kept for its address alone. The second load replaces this object, so the pointer must not be
  // followed afterwards.
  engine::GameObject* first = &c.currentCinematic()->gameObject();
  c.LoadCinematic(3);  // replaces the loaded one
  RunFrames(1);
  EXPECT_NE(&c.currentCinematic()->gameObject(), first);
  EXPECT_TRUE(started.empty());
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class ShippedCinematicTest : public mission_test::GameSceneTest {};

TEST_F(ShippedCinematicTest, TheMissionsThatNameACutScenePlayItAndGoHome) {
  // An empty menu is enough, as the test looks only at the active scene's name.
  engine().RegisterScene(Korvel::SceneReferences::MenuScene, [](engine::Scene&) {});
  std::vector<std::string> started;
  CinematicController::OnStartCinematic.Subscribe([&](const std::string& id) { started.push_back(id); });
  int played = 0;
  for (const auto& shipped : content->levelDatas) {
    if (!shipped->hasCinematic) continue;
    ++played;
    // Only the ids and the cut scene come from the shipped mission. The mission flown has empty
    // waves, so victory does not depend on fighting through the real ones.
    auto level = mission_test::EmptyWavesMission();
    level->levelID = shipped->levelID;
    level->hasCinematic = true;
    level->cinematicID = shipped->cinematicID;
    Korvel::GameController& game = Play(level);
    ASSERT_TRUE(RunToVictoryOrDefeat());
    // Stands in for the player's press on the victory screen, which leads on to the cut scene.
    Korvel::MissionHudOf(game)->victory->ContinueEvent.Invoke();
    // The list grows over the whole loop, so the n-th mission with a cut scene must bring it to
    // exactly n entries.
    ASSERT_TRUE(RunUntil([&] { return started.size() == size_t(played); }, 5)) << "mission " << shipped->levelID + 1;
    EXPECT_EQ(started.back(), std::to_string(shipped->cinematicID));
    // Leaves time for the cut scene to play to its end and for the menu to load before the next
    // mission starts.
    ASSERT_TRUE(RunUntil([&] { return engine().activeScene().name() == Korvel::SceneReferences::MenuScene; }, 30));
  }
  // Also catches content in which no mission names a cut scene, where the loop would check
  // nothing. Level ids start at 0, so mission 5 has levelID 4.
  EXPECT_EQ(played, 2) << "missions 5 and 12";
  EXPECT_FALSE(log.Contains("WRONG ID"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "CINEMATIC"));
}

}  // namespace
