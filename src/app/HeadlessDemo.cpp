// The headless demo: a spawner launches rocks on a timed process; each rock drifts on its own
// process and is destroyed after a while. It shows the loop, templates, processes and deferred
// destroys working without a window.
#include <cstdio>
#include <memory>

#include "app/Commands.h"
#include "engine/app/App.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace korvel_app {
namespace {

using namespace engine;

struct DemoStats {
  int spawned = 0;
  int destroyed = 0;
  int processSteps = 0;
};
// Kept outside the components because rocks come and go while the totals must last.
// RunHeadlessDemo clears it at the start of a run.
DemoStats gStats;

class Rock : public Component {
 public:
  void Start() override { StartProcess(DriftProcess(Rand().Range(0.8f, 1.6f))); }
  void OnDestroy() override { ++gStats.destroyed; }

 private:
  // Resumes once a frame until the summed frame times reach `lifetime`. At 60 frames a second a
  // lifetime of 1.0 takes about 60 steps. The velocity is drawn once, so a rock flies in a
  // straight line.
  Process DriftProcess(float lifetime) {
    const Vec3 velocity = Rand().InsideUnitSphere() * 4.0f;
    float age = 0;
    while (age < lifetime) {
      co_await NextFrame();
      ++gStats.processSteps;
      age += GameTime().deltaTime;
      transform().Translate(velocity * GameTime().deltaTime, true);
    }
    // The last statement on purpose: this process belongs to the object it destroys, so nothing
    // here may use the rock afterwards.
    engine::Destroy(&gameObject());
  }
};

class Spawner : public Component {
 public:
  void Start() override { StartProcess(SpawnProcess()); }

 private:
  Process SpawnProcess() {
    const Template rock{"Rock", [](GameObject& root) { root.AddComponent<Rock>(); }};
    // Has no end of its own. One rock every 0.25 s, each living 0.8 to 1.6 s, keeps about five in
    // the scene once the first ones have started to go.
    for (;;) {
      co_await Wait(0.25f);
      Instantiate(rock, Vec3(Rand().Range(-10.0f, 10.0f), 0, 20), math::kIdentity);
      ++gStats.spawned;
    }
  }
};

class SecondTicker : public Component {
 public:
  void Start() override { StartProcess(TickProcess()); }

 private:
  // `second` counts the wake-ups of this process and is not read from the engine's clock; the
  // frame number printed beside it is.
  Process TickProcess() {
    for (int second = 1;; ++second) {
      co_await Wait(1.0f);
      Engine& e = Engine::Current();
      std::printf("  t=%2ds frame %5lld  objects %3zu  spawned %3d  destroyed %3d  processes %3zu\n", second,
                  static_cast<long long>(e.time().frameCount), e.activeScene().objectCount(), gStats.spawned,
                  gStats.destroyed, e.scheduler().RunningCount());
    }
  }
};

}  // namespace

// The scene must be registered before LoadScene can find it by name; the function given here fills
// it with the two objects that drive the demo.
void LoadHeadlessDemoScene(Engine& e) {
  e.RegisterScene("Demo", [](Scene& scene) {
    scene.CreateGameObject("Spawner").AddComponent<Spawner>();
    scene.CreateGameObject("Clock").AddComponent<SecondTicker>();
  });
  e.LoadScene("Demo");
}

int RunHeadlessDemo(double seconds) {
  gStats = {};
  App app(std::make_unique<HeadlessBackend>());
  if (!app.Init()) return 1;
  Engine& e = app.engine();
  LoadHeadlessDemoScene(e);
  std::printf("korvel headless demo: %.1f simulated seconds at 60 frames a second\n", seconds);
  app.RunSeconds(seconds);
  // Printed while `app` still exists, since the object count comes from its active scene. The
  // spawner and the clock are never destroyed here, so they are among the objects left.
  std::printf("done: %lld frames, %d rocks spawned, %d destroyed, %d process steps, %zu objects left\n",
              static_cast<long long>(app.frames()), gStats.spawned, gStats.destroyed, gStats.processSteps,
              e.activeScene().objectCount());
  return 0;
}

}  // namespace korvel_app
