#pragma once
// Taps for tests that hold an engine::App: the finger of TouchSupport.h, its frames stepped by the
// app.
#include "TouchSupport.h"
#include "engine/app/App.h"

namespace screen_touch {

using test_support::MiddleOf;

// Pressed on the widget's middle and lifted a frame later. False (recorded as a failure, naming
// what lies on top) when the touch would land on something else.
inline bool Tap(engine::App& app, const engine::GameObject& widget, int finger = 7) {
  return test_support::Tap(
      app.engine(), widget, [&app] { app.RunFrames(1); }, finger);
}

}  // namespace screen_touch
