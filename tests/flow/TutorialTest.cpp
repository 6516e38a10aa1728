// The first mission's hints: at their delays, once a run, and not in other missions.
#include <gtest/gtest.h>

#include "GameSceneTest.h"
#include "engine/anim/Animator.h"
#include "flow/UI_Tutorial.h"

namespace {

using Korvel::UI_Tutorial;

class TutorialTest : public mission_test::GameSceneTest {
 protected:
  // Both kinds of mission play the same level content and differ only in the ID, so a difference
  // in the hints can come from nothing else.
  Korvel::GameController& PlayMission(int levelID) {
    auto level = mission_test::ParkedRockMission();
    level->levelID = levelID;
    return Play(level);
  }
  // Dereferences the instance unchecked, so call it only while the tutorial exists.
  engine::Animator& Hint() { return *UI_Tutorial::instance()->tutoAnim; }
};

TEST_F(TutorialTest, TheHintsShowAtTheirDelaysInTheFirstMissionAndNeverAgainThatRun) {
  PlayMission(0);
  const double start = engine().time().time;
  ASSERT_TRUE(UI_Tutorial::instance());
  EXPECT_TRUE(Hint().IsInState("Idle"));
  ASSERT_TRUE(RunUntil([&] { return Hint().IsInState("Touch"); }, 5));
  EXPECT_NEAR(engine().time().time - start, 3.5, 0.1) << "the touch hint, 3.5 s in";
  EXPECT_TRUE(Hint().gameObject().transform().Find("HoldCaption")->gameObject().activeSelf());
  // The run counts as taught only once the swipe hint is reached, not at the touch hint.
  EXPECT_FALSE(UI_Tutorial::tutorialDone);
  ASSERT_TRUE(RunUntil([&] { return Hint().IsInState("Swipe"); }, 4));
  EXPECT_NEAR(engine().time().time - start, 6.5, 0.1) << "the swipe hint, 3 s later";
  EXPECT_TRUE(UI_Tutorial::tutorialDone);
  ASSERT_TRUE(RunUntil([&] { return Hint().IsInState("Idle"); }, 3));

  PlayMission(0);  // the same run: no hints
  // Runs past both delays, 3.5 and 6.5 s, so either hint would have had its chance to show.
  RunSeconds(8);
  EXPECT_TRUE(Hint().IsInState("Idle"));
}

TEST_F(TutorialTest, OtherMissionsSwitchTheTutorialOff) {
  PlayMission(1);
  RunSeconds(5);
  // Accepts a missing tutorial as well as an inactive one. The 5 s are past the first hint's
  // delay, and the flag below stays false, so playing another mission doesn't use up the hints.
  EXPECT_FALSE(UI_Tutorial::instance() && UI_Tutorial::instance()->gameObject().activeInHierarchy());
  EXPECT_FALSE(UI_Tutorial::tutorialDone);
}

}  // namespace
