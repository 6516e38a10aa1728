// Frame pacing on a simulated clock: a swap that returns at once still gives the target rate,
// late frames are made up without a burst after a stall, and display callbacks at any refresh
// rate run frames at the target rate.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/FramePacer.h"

using engine::FramePacer;

namespace {

TEST(FramePacer, ASwapThatDoesNotWaitStillGivesTheTargetRate) {
  struct Case {
    int target;
    double work;  // seconds each frame takes before its swap returns
    int expectedPerSecond;
  } cases[] = {{-1, 0.002, 60}, {60, 0.0, 60}, {30, 0.004, 30}, {60, 0.012, 60}, {120, 0.002, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target << ", work " << c.work);
    FramePacer pacer;
    double now = 0;
    int frames = 0;
    while (now < 10.0) {
      pacer.BeginFrame(now, FramePacer::Rate(c.target));
      now += c.work;
      now += pacer.SecondsToWait(now);
      ++frames;
    }
    EXPECT_NEAR(frames / 10.0, c.expectedPerSecond, 0.5);
  }
}

TEST(FramePacer, ALateFrameIsMadeUpButAStallStartsAfresh) {
  FramePacer pacer;
  const double period = 1.0 / 60;
  pacer.BeginFrame(0, 60);
  // A frame that ran 10 ms over: the next begins at once, and the one after on the old beat.
  double now = period + 0.010;
  EXPECT_EQ(pacer.SecondsToWait(now), 0);
  pacer.BeginFrame(now, 60);
  now += 0.001;
  EXPECT_NEAR(now + pacer.SecondsToWait(now), 2 * period, 1e-9);

  // A second's stall: no run of frames to catch up, the next is one period after it.
  now = 1.5;
  EXPECT_EQ(pacer.SecondsToWait(now), 0);
  pacer.BeginFrame(now, 60);
  EXPECT_NEAR(pacer.SecondsToWait(now + 0.001), period - 0.001, 1e-9);
}

TEST(FramePacer, DisplayCallbacksRunFramesAtTheTargetRate) {
  struct Case {
    double refreshHz;
    double jitter;  // seconds, alternating early and late
    int target;
    double expectedPerSecond;
  } cases[] = {
      {60, 0.001, 60, 60}, {120, 0.0005, 60, 60}, {144, 0, 60, 60},
      {90, 0, 60, 60},     {30, 0, 60, 30},  // a slow display cannot be outrun
      {120, 0, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.refreshHz << " Hz, target " << c.target);
    FramePacer pacer;
    int frames = 0;
    const int callbacks = int(c.refreshHz * 10);
    for (int i = 0; i < callbacks; ++i) {
      const double now = i / c.refreshHz + (i % 2 ? c.jitter : -c.jitter);
      frames += pacer.Due(now, c.target);
    }
    EXPECT_NEAR(frames / 10.0, c.expectedPerSecond, 1.0);
  }
}

}  // namespace
