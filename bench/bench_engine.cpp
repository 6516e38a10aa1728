// Engine core costs: per-frame calls, waiting processes, object churn.
#include <benchmark/benchmark.h>

#include "engine/app/DesktopOpen.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// The empty override gives the engine an Update to call, so what is timed is the cost of the call
// itself.
struct Empty : Component {
  void Update() override {}
};
struct Data : Component {
  int x = 0;
};

void BM_EmptyUpdate(benchmark::State& state) {
  const int n = int(state.range(0));
  Engine e;
  for (int i = 0; i < n; ++i) e.CreateGameObject("o").AddComponent<Empty>();
  // Runs outside the timed loop, so one-time work for the new components in their first frame
  // stays out of the figure.
  e.Frame(1.0f / 60);
  for (auto _ : state) e.Frame(1.0f / 60);
  // The rate is inverted into seconds per component per frame: with 10000 components, a 50 µs
  // frame gives 5e-9, printed as 5n.
  state.counters["ns_per_component"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EmptyUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
  Process Loop() {
    // At 1/60 s a frame, 0.1 s is about six frames, so in most frames a process only waits. All
    // start together and come due together, so the mean blends cheap frames with costly ones.
    for (;;) co_await Wait(0.1f);
  }
};

void BM_WaitingProcesses(benchmark::State& state) {
  const int n = int(state.range(0));
  Engine e;
  for (int i = 0; i < n; ++i) {
    auto& w = e.CreateGameObject("w").AddComponent<Waiter>();
    w.StartProcess(w.Loop());
  }
  e.Frame(1.0f / 60);
  for (auto _ : state) e.Frame(1.0f / 60);
  state.counters["ns_per_process"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaitingProcesses)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateDestroy(benchmark::State& state) {
  const int n = int(state.range(0));
  Engine e;
  std::vector<GameObject*> objs(static_cast<size_t>(n));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      GameObject& o = e.CreateGameObject("o");
      o.AddComponent<Empty>();
      o.AddComponent<Data>();
      o.AddComponent<Data>();
      // Every slot is overwritten before the destroy loop reads it, so pointers left from the
      // previous iteration are never used.
      objs[size_t(i)] = &o;
    }
    for (GameObject* o : objs) e.Destroy(o);
    // Timed with the rest, so any cleanup the engine leaves to the frame counts towards the cost
    // per object.
    e.Frame(1.0f / 60);
  }
  state.counters["ns_per_object"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateDestroy)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// The desktop's reachability question (the network interfaces listed and looked at), which the
// connection watch asks from a frame every few seconds.
static void BM_DesktopNetworkReachable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::app::DesktopNetworkReachable());
}
BENCHMARK(BM_DesktopNetworkReachable)->Unit(benchmark::kMicrosecond);
