/*
 * Checks the engine's basic services: the reset of class-wide values, log output, random numbers,
 * scripted touches and the frame clock. Touches and frame lengths are set up first and take effect
 * in the next RunFrames, so each group of checks describes the frame just run. The first two tests
 * form a pair, one leaving a value behind that the other must not find.
 */
#include <fstream>
#include <set>
#include <sstream>

#include "EngineFixture.h"
#include "engine/app/DataFolder.h"

using namespace engine;

namespace {

// A class-wide value as game classes keep them, with its reset registered once.
struct Counter {
  static inline int value = 0;
  // The bool gives the registration a place to run during static initialisation, so no test has to
  // call it.
  static inline bool registered = Engine::RegisterClassReset([] { value = 0; });
};

class FoundationTest : public EngineTest {};

TEST_F(FoundationTest, ClassWideValuesStartCleanInEveryEngine) {
  EXPECT_TRUE(Counter::registered);
  EXPECT_EQ(Counter::value, 0);
  Counter::value = 41;  // the next test's engine puts it back
}
// Tells something only after the test above has left 41 behind in the same process.
TEST_F(FoundationTest, ClassWideValuesStartCleanInTheNextEngineToo) { EXPECT_EQ(Counter::value, 0); }

TEST_F(FoundationTest, LogLinesGoToTheDataFolderFile) {
  const auto file = app::DataFolder() / "korvel.log";
  log::SetFile(file.string());
  log::Warning("SOMETHING TO NOTE");
  log::SetFile("");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[warning] SOMETHING TO NOTE"), std::string::npos);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SOMETHING TO NOTE"));
}

TEST_F(FoundationTest, RandomRangesKeepTheirBoundsAndASeedRepeats) {
  Random a(7), b(7), c(8);
  int sameAsOtherSeed = 0;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // Each match adds 1. Two unrelated 32-bit streams hardly ever agree within 100 draws, so fewer
    // than 3 matches shows that seed 8 gives a different sequence.
    sameAsOtherSeed += x == c.NextU32();
  }
  EXPECT_LT(sameAsOtherSeed, 3);
  // Collects the distinct results. With 2000 draws over five possible values, a value still
  // missing at the end means the range is wrong, not bad luck.
  std::set<int> ints;
  for (int i = 0; i < 2000; ++i) {
    int r = a.Range(-2, 3);  // max is exclusive
    EXPECT_GE(r, -2);
    EXPECT_LT(r, 3);
    ints.insert(r);
    float f = a.Range(1.5f, 2.5f);  // both ends inclusive
    EXPECT_GE(f, 1.5f);
    EXPECT_LE(f, 2.5f);
    EXPECT_LE(glm::length(a.InsideUnitSphere()), 1.0f + 1e-6f);
    EXPECT_NEAR(glm::length(a.Rotation()), 1.0f, 1e-5f);
  }
  EXPECT_EQ(ints, std::set<int>({-2, -1, 0, 1, 2}));
  // An empty or reversed range gives back its first argument instead of failing.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 1), 5);
}

TEST_F(FoundationTest, ScriptedTouchesHaveTheirPhasesAndMovement) {
  TouchDown(3, {100, 200});
  // Touches are read by index here: the only touch is at 0 although its finger id is 3.
  RunFrames(1);
  ASSERT_EQ(engine().input().touchCount(), 1);
  EXPECT_EQ(engine().input().GetTouch(0).phase, TouchPhase::Began);
  // A frame without new input turns Began into Stationary.
  RunFrames(1);
  EXPECT_EQ(engine().input().GetTouch(0).phase, TouchPhase::Stationary);
  TouchMove(3, {110, 180});
  RunFrames(1);
  EXPECT_EQ(engine().input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(engine().input().GetTouch(0).deltaPosition, Vec2(10, -20));
  TouchUp(3, {110, 180});
  RunFrames(1);
  EXPECT_EQ(engine().input().GetTouch(0).phase, TouchPhase::Ended);
  // Ended is reported for a single frame, after which the touch is gone from the list.
  RunFrames(1);
  EXPECT_EQ(engine().input().touchCount(), 0);
}

TEST_F(FoundationTest, TracedTouchesLogTheirStartAndHowFarTheyMoved) {
  engine::log::Capture lines;
  engine().input().SetTraceTouches(true);
  TouchDown(1, {10, 10});
  TouchUp(1, {10, 10});  // a tap within one frame
  TouchDown(2, {100, 100});
  RunFrames(2);
  TouchMove(2, {130, 140});
  TouchUp(2, {130, 140});
  RunFrames(2);
  EXPECT_TRUE(lines.Contains("touch 1 began at (10, 10)"));
  EXPECT_TRUE(lines.Contains("touch 1 ended at (10, 10) after moving 0 px"));
  // From (100, 100) to (130, 140) is 30 across and 40 up, a straight distance of 50.
  EXPECT_TRUE(lines.Contains("touch 2 ended at (130, 140) after moving 50 px"));
  engine().input().SetTraceTouches(false);
  lines.Clear();
  TouchDown(3, {5, 5});
  RunFrames(1);
  EXPECT_FALSE(lines.Contains("touch 3"));
}

TEST_F(FoundationTest, FrameTimeIsClampedAndTimeScaleScalesGameTimeOnly) {
  backend().SetFrameSeconds(2.0);  // a stall
  RunFrames(1);
  EXPECT_FLOAT_EQ(engine().time().unscaledDeltaTime, 0.25f);
  backend().SetFrameSeconds(0.1);
  engine().time().timeScale = 0.5f;
  RunFrames(1);
  EXPECT_FLOAT_EQ(engine().time().deltaTime, 0.05f);
  // The clamp comes before the scale, so the stall adds 0.25 to both clocks. The second frame adds
  // 0.1 * 0.5 = 0.05 to game time and the full 0.1 to unscaled time, giving 0.30 and 0.35.
  EXPECT_NEAR(engine().time().time, 0.30, 1e-6);
  EXPECT_NEAR(engine().time().unscaledTime, 0.35, 1e-6);
}

}  // namespace
