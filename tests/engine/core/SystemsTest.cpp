// The engine systems' place in the frame: a fixed order whichever is created first, systems that
// join during another's turn, and the input turn coming before the components' Update.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/ParticleSystemUpdater.h"
#include "engine/render/RenderWorld.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

std::vector<SystemTurn> OrderAfterTouching(const std::vector<void (*)()>& touches) {
  Engine engine;
  for (auto touch : touches) touch();
  return engine.systemOrder();
}

TEST(SystemsTest, SystemsTakeTheirDeclaredOrderWhicheverIsCreatedFirst) {
  const std::vector<void (*)()> touches = {
      [] { ui::UISystem::Get(); },          [] { AudioMixer::Get(); },  [] { PlatformServices::Get(); },
      [] { ParticleSystemUpdater::Get(); }, [] { RenderWorld::Get(); }, [] { AnimationSystem::Get(); },
      [] { PhysicsSystem::Get(); },
  };
  const std::vector<SystemTurn> declared = {SystemTurn::Physics,    SystemTurn::Animation, SystemTurn::Particles,
                                            SystemTurn::Audio,      SystemTurn::Interface, SystemTurn::Services,
                                            SystemTurn::RenderWorld};
  EXPECT_EQ(OrderAfterTouching(touches), declared);
  EXPECT_EQ(OrderAfterTouching({touches.rbegin(), touches.rend()}), declared);
}

// A system that writes its turns into a shared log; Tag tells apart probes of one turn.
template <SystemTurn Turn, int Tag = 0>
class Probe : public EngineSystem {
 public:
  Probe(std::vector<std::string>& log, std::string name) : EngineSystem(Turn), log_(log), name_(std::move(name)) {}
  void InputStep() override { log_.push_back(name_ + ".input"); }
  void AfterUpdate(float) override {
    log_.push_back(name_ + ".after");
    if (onAfterUpdate) std::exchange(onAfterUpdate, nullptr)();
  }
  std::function<void()> onAfterUpdate;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class Updater : public Component {
 public:
  explicit Updater(std::vector<std::string>& log) : log_(log) {}
  void Update() override { log_.push_back("Update"); }

 private:
  std::vector<std::string>& log_;
};

TEST(SystemsTest, TheInputTurnComesBeforeUpdateAndALateJoinerTakesItsPlace) {
  Engine engine;
  std::vector<std::string> log;
  engine.CreateGameObject("updater").AddComponent<Updater>(log);
  auto& audio = engine.AddSystem(std::make_unique<Probe<SystemTurn::Audio>>(log, "audio"));
  engine.AddSystem(std::make_unique<Probe<SystemTurn::Physics>>(log, "physics"));
  // During its turn the audio probe brings in one system placed after it and one before it.
  audio.onAfterUpdate = [&] {
    engine.AddSystem(std::make_unique<Probe<SystemTurn::Services>>(log, "services"));
    engine.AddSystem(std::make_unique<Probe<SystemTurn::Animation>>(log, "animation"));
  };
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"physics.input", "audio.input", "Update", "physics.after", "audio.after",
                                           "services.after"}));
  log.clear();
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"physics.input", "animation.input", "audio.input", "services.input", "Update",
                                      "physics.after", "animation.after", "audio.after", "services.after"}));
}

}  // namespace
