#pragma once
// Shared pieces of the toolkit tests: a fixture stepping exact 1/8 s frames (so times and
// rates add up without rounding), a component to run processes on, and animators whose
// parameters stay readable (no transitions consume the triggers).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

namespace toolkit_test {

using namespace ui_test;

constexpr float kFrame = 0.125f;

// Something to start processes on.
class Host : public Component {
 public:
  Host() { wantsFrameCalls_ = false; }
};

// Runs `process` and sets *done when it has ended.
inline Process Track(Process process, bool* done) {
  co_await process;
  *done = true;
}

inline std::shared_ptr<AnimatorController> Parameters(const std::vector<std::string>& bools,
                                                      const std::vector<std::string>& triggers) {
  auto c = std::make_shared<AnimatorController>();
  for (auto& b : bools) c->AddBool(b);
  for (auto& t : triggers) c->AddTrigger(t);
  c->AddState("Idle", AnimationClip{});
  return c;
}

class ToolkitTest : public EngineTest {
 protected:
  ToolkitTest() {
    backend().SetFrameSeconds(kFrame);
    RunFrames(1);  // a first frame: layout done, and processes started now see a frame time
  }

  GameObject& canvas = MakeCanvas(engine());
  Host& host = engine().CreateGameObject("host").AddComponent<Host>();

  Text& MakeLabel(const char* name) {
    return MakeWidget(engine(), canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 400}, {600, 80})
        .gameObject()
        .AddComponent<Text>();
  }
  Animator& MakeAnimator(const char* name, const std::vector<std::string>& bools,
                         const std::vector<std::string>& triggers) {
    return engine().CreateGameObject(name).AddComponent<Animator>(Parameters(bools, triggers));
  }
  // Runs frames until the game clock reaches `t` (seconds since the test began).
  void RunUntilTime(double t) {
    while (engine().time().time + 1e-9 < t) RunFrames(1);
  }
  void Tap(Vec2 at) {
    TouchDown(0, at);
    RunFrames(1);
    TouchUp(0, at);
    RunFrames(1);
  }
};

}  // namespace toolkit_test
