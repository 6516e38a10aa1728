#pragma once
// Frame timing. Game time is real time × timeScale (0 while paused, during an advert, while the
// privacy window is open); real time keeps running. A frame's real time is clamped to
// maximumDeltaTime so a stall never explodes the simulation.
#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;          // game seconds of this frame (fixedDeltaTime inside a fixed step)
  float unscaledDeltaTime = 0;  // real seconds of this frame, clamped
  double time = 0;              // game clock at the start of this frame
  double unscaledTime = 0;      // real clock at the start of this frame
  double realtimeSinceStartup = 0;
  double fixedTime = 0;  // game clock of the last fixed step
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.25f;
  int64_t frameCount = 0;
  int targetFrameRate = -1;  // -1: the platform's default
  bool inFixedStep = false;
};

// The running engine's time (see Engine::Current()).
Time& GameTime();

}  // namespace engine
