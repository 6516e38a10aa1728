/*
 * Pushes touch events by finger id, runs frames, and checks the touch list the input then reports.
 * Pushed events show up when the next frame runs, so a step is a push, a frame and a look at
 * phase, position or movement. A finished touch stays listed for one frame as Ended before it
 * goes.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Touches pushed by a script (as a window backend pushes them) are read through the same
// frame list the game reads.
class TouchInputTest : public EngineTest {
 protected:
  const Input& input() { return engine().input(); }
};

TEST_F(TouchInputTest, ATouchGoesThroughItsPhasesWithItsMovement) {
  TouchDown(0, {100, 200});
  RunFrames(1);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input().GetTouch(0).position, Vec2(100, 200));

  RunFrames(1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(0));

  TouchMove(0, {110, 190});
  TouchMove(0, {130, 170});
  RunFrames(1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(30, -30));  // both moves of the frame

  TouchUp(0, {130, 170});
  RunFrames(1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  RunFrames(1);
  EXPECT_EQ(input().touchCount(), 0);
  EXPECT_EQ(input().FirstTouch(), nullptr);
}

TEST_F(TouchInputTest, AQuickTapWithinOneFrameIsSeenBeganThenEnded) {
  // Both events are queued before a frame runs; the end is held over to the next frame so that
  // Began can be seen first.
  TouchDown(3, {50, 50});
  TouchUp(3, {50, 50});
  RunFrames(1);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  RunFrames(1);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  RunFrames(1);
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(TouchInputTest, FirstTouchIsTheEarliestFingerStillDown) {
  // The finger with the higher id lands first, so ordering by id would give the wrong answer.
  TouchDown(7, {10, 10});
  RunFrames(1);
  TouchDown(2, {20, 20});
  RunFrames(1);
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().FirstTouch()->fingerId, 7);
  EXPECT_EQ(input().FindTouch(2)->phase, TouchPhase::Began);
  TouchUp(7, {10, 10});
  // One frame reports finger 7 as Ended, the second drops it.
  RunFrames(2);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().FirstTouch()->fingerId, 2);
}

}  // namespace
