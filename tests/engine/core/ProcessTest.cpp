#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// A component whose processes write what happened, with the game time, into a log.
class Runner : public Component {
 public:
  std::vector<std::string> events;

  Process WaitGame(float s) {
    co_await Wait(s);
    events.push_back("game");
  }
  Process WaitReal(float s) {
    co_await WaitRealtime(s);
    events.push_back("real");
  }
  Process Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      events.push_back("frame");
    }
  }
  // tag is taken by value so the coroutine frame owns a copy that is still valid for the .end
  // entry after the wait.
  Process Inner(std::string tag) {
    events.push_back(tag + ".begin");
    co_await Wait(0.1f);
    events.push_back(tag + ".end");
  }
  Process Outer() {
    events.push_back("outer.begin");
    co_await Inner("a");
    co_await Inner("b");
    events.push_back("outer.end");
  }
  Process Instant() {
    events.push_back("instant");
    // With no wait in the body, this co_return is what makes the function a coroutine.
    co_return;
  }
  Process CallsInstant() {
    co_await Instant();
    events.push_back("after-instant");
  }
  // The lambda copies the pointer, not the bool, so a change made between frames is seen; the bool
  // must outlive the process.
  Process Until(const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    events.push_back("until");
  }
  Process SwitchesOwnObjectOff() {
    co_await NextFrame();
    gameObject().SetActive(false);
    events.push_back("after-switch-off");  // runs on to the next wait, then the process stops
    co_await NextFrame();
    events.push_back("never");
  }
  // Asks for a zero-delay call from inside a running process.
  Process InvokesWithoutDelay() {
    co_await NextFrame();
    events.push_back("asked@" + std::to_string(Engine::Current().time().frameCount));
    // Stamp logs its own frame number, so the gap between asked@ and called@ shows when the call
    // came.
    Invoke(&Runner::Stamp, 0);
  }
  void Timeout() { events.push_back("invoke"); }
  void Tick() { events.push_back("tick"); }
  void Stamp() { events.push_back("called@" + std::to_string(Engine::Current().time().frameCount)); }
};

class ProcessTest : public EngineTest {
 protected:
  Runner& runner() {
    // Created on first use and then reused, so the calls in one test share a single event log.
    // runner_ is not cleared when the object is destroyed, so runner() must not be used after
    // that.
    if (!runner_) runner_ = &engine().CreateGameObject("runner").AddComponent<Runner>();
    return *runner_;
  }
  Runner* runner_ = nullptr;
};

TEST_F(ProcessTest, GameTimeWaitsStandStillAtTimeScaleZeroButRealTimeRuns) {
  runner().StartProcess(runner().WaitGame(0.5f));
  runner().StartProcess(runner().WaitReal(0.5f));
  engine().time().timeScale = 0;
  RunSeconds(1.0);
  EXPECT_EQ(runner().events, std::vector<std::string>({"real"}));
  engine().time().timeScale = 1;
  // The paused second counted for nothing, so the game wait still needs its full 0.5 s; 0.55 s
  // covers that.
  RunSeconds(0.55);
  EXPECT_EQ(runner().events, std::vector<std::string>({"real", "game"}));
}

TEST_F(ProcessTest, WaitEndsOnTheFirstFrameAtOrPastItsTime) {
  runner().StartProcess(runner().WaitGame(0.1f));  // 6 frames of 1/60 s
  RunFrames(5);
  EXPECT_TRUE(runner().events.empty());
  RunFrames(1);
  EXPECT_EQ(runner().events.size(), 1u);
}

TEST_F(ProcessTest, NestedProcessesRunInOrderAndAnInstantChildDoesNotCostAFrame) {
  runner().StartProcess(runner().Outer());
  EXPECT_EQ(runner().events, std::vector<std::string>({"outer.begin", "a.begin"}));
  RunSeconds(0.5);
  EXPECT_EQ(runner().events,
            std::vector<std::string>({"outer.begin", "a.begin", "a.end", "b.begin", "b.end", "outer.end"}));
  runner().events.clear();
  runner().StartProcess(runner().CallsInstant());
  // No frame runs between the start and this check, so a resumption put off to the next frame
  // would leave after-instant out.
  EXPECT_EQ(runner().events, std::vector<std::string>({"instant", "after-instant"}));
}

TEST_F(ProcessTest, SwitchingTheObjectOffStopsItsProcessesAndTheirChildren) {
  runner().StartProcess(runner().Outer());
  runner().StartProcess(runner().Frames(100));
  // Two frames are about 0.033 s, so Inner is still inside its 0.1 s wait while Frames has logged
  // twice.
  RunFrames(2);
  runner().gameObject().SetActive(false);
  RunSeconds(1);
  runner().gameObject().SetActive(true);  // processes do not come back
  RunSeconds(1);
  EXPECT_EQ(runner().events, std::vector<std::string>({"outer.begin", "a.begin", "frame", "frame"}));
  EXPECT_EQ(engine().scheduler().RunningCount(), 0u);
}

TEST_F(ProcessTest, StoppingAProcessStopsTheChildItWaitsOn) {
  ProcessHandle outer = runner().StartProcess(runner().Outer());
  RunFrames(2);  // the child "a" is in its wait
  runner().StopProcess(outer);
  RunSeconds(1);
  EXPECT_EQ(runner().events, std::vector<std::string>({"outer.begin", "a.begin"}));
  EXPECT_EQ(engine().scheduler().RunningCount(), 0u);
}

TEST_F(ProcessTest, AProcessMaySwitchOffItsOwnObject) {
  runner().StartProcess(runner().SwitchesOwnObjectOff());
  RunFrames(5);
  EXPECT_EQ(runner().events, std::vector<std::string>({"after-switch-off"}));
}

TEST_F(ProcessTest, StopOneLeavesTheOthers) {
  ProcessHandle a = runner().StartProcess(runner().Frames(3));
  runner().StartProcess(runner().WaitGame(0.01f));
  runner().StopProcess(a);
  RunFrames(5);
  EXPECT_EQ(runner().events, std::vector<std::string>({"game"}));
  EXPECT_FALSE(engine().scheduler().IsRunning(a));
}

TEST_F(ProcessTest, WaitUntilResumesWhenTheConditionHolds) {
  bool flag = false;
  runner().StartProcess(runner().Until(&flag));
  RunFrames(3);
  EXPECT_TRUE(runner().events.empty());
  flag = true;
  RunFrames(1);
  EXPECT_EQ(runner().events, std::vector<std::string>({"until"}));
}

TEST_F(ProcessTest, ProcessOnAnInactiveObjectDoesNotStart) {
  runner().gameObject().SetActive(false);
  ProcessHandle h = runner().StartProcess(runner().WaitGame(0));
  EXPECT_FALSE(h);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(ProcessTest, DelayedCallsFireOnGameTimeAndCanBeCancelled) {
  runner().Invoke(&Runner::Timeout, 0.5f);
  EXPECT_TRUE(runner().IsInvoking());
  RunSeconds(0.45);
  EXPECT_TRUE(runner().events.empty());
  RunSeconds(0.1);
  EXPECT_EQ(runner().events, std::vector<std::string>({"invoke"}));
  EXPECT_FALSE(runner().IsInvoking());

  runner().events.clear();
  // Ticks are due at 0.1, 0.2 and 0.3 s and Timeout at 0.2 s, where the expected log puts it ahead
  // of the tick. Cancelling at 0.35 s comes before the tick due at 0.4 s.
  runner().Invoke(&Runner::Timeout, 0.2f);
  runner().InvokeRepeating(&Runner::Tick, 0.1f, 0.1f);
  RunSeconds(0.35);
  runner().CancelInvoke();
  RunSeconds(1);
  EXPECT_EQ(runner().events, std::vector<std::string>({"tick", "invoke", "tick", "tick"}));
}

TEST_F(ProcessTest, AZeroDelayCallAskedForInsideAProcessComesTheNextFrame) {
  runner().StartProcess(runner().InvokesWithoutDelay());
  RunFrames(1);
  // The process resumed and asked during the frame just run, so this is the number it logged.
  const int64_t asked = engine().time().frameCount;
  RunFrames(2);
  EXPECT_EQ(runner().events,
            std::vector<std::string>({"asked@" + std::to_string(asked), "called@" + std::to_string(asked + 1)}));
}

TEST_F(ProcessTest, ARepeatingCallKeepsToItsScheduleInsteadOfCountingFromWhenItFired) {
  // 0.11 s is not a whole number of 1/60 s frames: each call comes up to a frame late, and a
  // period counted from the late call would lose a frame every time (about 85 calls, not 90).
  runner().InvokeRepeating(&Runner::Tick, 0.11f, 0.11f);
  // 90 periods end at 9.9 s and 91 at 10.01 s, so stopping at 9.95 s leaves room on both sides of
  // the count.
  RunSeconds(9.95);
  EXPECT_EQ(std::count(runner().events.begin(), runner().events.end(), "tick"), 90);
}

TEST_F(ProcessTest, CancellingOneComponentsDelayedCallsLeavesEveryOtherComponentsCalls) {
  // Both runners sit on one object, so cancelling has to go by component, not by object.
  Runner& other = runner().gameObject().AddComponent<Runner>();
  runner().Invoke(&Runner::Timeout, 0.1f);
  other.Invoke(&Runner::Timeout, 0.1f);
  runner().InvokeRepeating(&Runner::Tick, 0.05f, 0.05f);
  other.Invoke(&Runner::Timeout, 0.3f);
  // Still pending at the cancel; had it survived, it would add a third invoke within the 0.62 s
  // run.
  runner().Invoke(&Runner::Timeout, 0.4f);
  RunSeconds(0.12);  // both first calls fired, so did two ticks
  runner().CancelInvoke();
  EXPECT_FALSE(runner().IsInvoking());
  EXPECT_TRUE(other.IsInvoking());
  runner().Invoke(&Runner::Timeout, 0.1f);  // a call asked for after the cancel still comes
  RunSeconds(0.5);
  EXPECT_EQ(runner().events, std::vector<std::string>({"tick", "invoke", "tick", "invoke"}));
  EXPECT_EQ(other.events, std::vector<std::string>({"invoke", "invoke"}));
  EXPECT_FALSE(other.IsInvoking());
}

TEST_F(ProcessTest, DelayedCallsOfADestroyedComponentNeverFire) {
  runner().Invoke(&Runner::Timeout, 0.1f);
  engine().Destroy(&runner().gameObject());
  RunSeconds(0.5);  // the runner is gone; nothing may call into it
  EXPECT_EQ(engine().activeScene().objectCount(), 0u);
}

}  // namespace

TEST_F(ProcessTest, ManyDelayedCallsEndingAndCancelledAtOnceLeaveTheOthersOnSchedule) {
  // Ended and cancelled calls are cleared out of the list in batches; until then they must
  // neither run nor count, and calls asked for meanwhile keep their order.
  std::vector<Runner*> runners;
  for (int i = 0; i < 40; ++i) {
    Runner& r = runner().gameObject().AddComponent<Runner>();
    r.Invoke(&Runner::Timeout, 0.05f * float(1 + i % 4));
    r.Invoke(&Runner::Timeout, 1.0f);
    runners.push_back(&r);
  }
  RunSeconds(0.12);  // the 0.05 and 0.1 calls have fired
  for (int i = 0; i < 40; i += 2) runners[size_t(i)]->CancelInvoke();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(runners[size_t(i)]->IsInvoking(), i % 2 == 1) << i;
  runners[0]->Invoke(&Runner::Tick, 0.1f);  // asked for again after its cancel
  EXPECT_TRUE(runners[0]->IsInvoking());
  RunSeconds(1.5);
  for (int i = 0; i < 40; ++i) {
    const Runner& r = *runners[size_t(i)];
    // By i % 4: fired, then cancelled; fired, then its 1 s call; cancelled unfired; both later.
    static const std::vector<std::string> kExpected[4] = {
        {"invoke"}, {"invoke", "invoke"}, {}, {"invoke", "invoke"}};
    std::vector<std::string> expected = kExpected[i % 4];
    if (i == 0) expected.push_back("tick");
    EXPECT_EQ(r.events, expected) << i;
    EXPECT_FALSE(r.IsInvoking()) << i;
  }
}
