#pragma once
// ParticleSystemUpdater: advances every enabled ParticleSystem once a frame, in the engine's
// AfterUpdate turn, in the order they were first enabled. Emitters add themselves when enabled
// or played; the updater is created on first use.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class ParticleSystem;

class ParticleSystemUpdater : public EngineSystem {
 public:
  ParticleSystemUpdater() : EngineSystem(SystemTurn::Particles) {}
  static ParticleSystemUpdater& Get();

  void Add(ParticleSystem& system);
  void AfterUpdate(float dt) override;

  // Every enabled emitter (for the renderer), in update order.
  std::vector<ParticleSystem*> Emitters() const;

 private:
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
