#pragma once
// FramePacer: holds a window's frames to the application's target frame rate whether or not
// the swap waits for the display. A swap that returns at once (no vsync, a software or
// offscreen GL) would otherwise run frames as fast as the CPU allows, a core busy and the
// driver's queue growing.
//
// Frames are due one period after the previous one was due, so a frame that ran a little late
// is made up by the next; one late by more than a whole period starts the count afresh instead
// of a burst of catch-up frames. Times are seconds on any steady clock.
//
//   desktop: BeginFrame when a frame starts, then after presenting wait SecondsToWait.
//   browser: the page calls back at the display's rate; Due says which callbacks run a frame
//            (at 120 Hz every other one for 60 frames a second).
namespace engine {

class FramePacer {
 public:
  static constexpr int kDefaultRate = 60;
  // The rate frames are held to: the application's target frame rate, or 60 when it leaves the
  // choice to the platform (-1).
  static int Rate(int targetFrameRate) { return targetFrameRate > 0 ? targetFrameRate : kDefaultRate; }

  void BeginFrame(double now, int rate);
  double SecondsToWait(double now) const;
  // For display callbacks: true (and the frame begins) when a frame is due at `now`. A callback
  // up to a quarter period early counts as on time, since callbacks come with some jitter.
  bool Due(double now, int rate);

 private:
  double next_ = -1;  // when the next frame is due; -1 before the first
};

}  // namespace engine
