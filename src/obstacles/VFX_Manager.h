#pragma once
// Helpers for groups of emitters: gathering an effect's emitters, setting their alpha, and
// fading them out over time (the fades run on the live manager, so they outlive the effect that
// asked for them, such as a thruster being switched off).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace engine {
class ParticleSystem;
}

namespace Korvel {

class VFX_Manager : public engine::Component {
 public:
  VFX_Manager() { wantsFrameCalls_ = false; }
  static VFX_Manager* Instance() { return instance_.Get(); }

  using Emitters = std::vector<engine::Ref<engine::ParticleSystem>>;

  // `particle` first, then the emitter of each direct child that has one, in child order.
  static Emitters GetParticlesInChildrenToArray(engine::ParticleSystem& particle);
  // Keeps the emitter's start colour and replaces its alpha.
  static void SetParticleAlpha(engine::ParticleSystem& particle, float alpha);
  static void SetParticlesAlpha(const Emitters& particles, float alpha);
  // Fades every emitter's alpha to zero over `duration` seconds, then stops the first one. Only
  // while the manager's object is active; otherwise the emitters keep their alpha.
  void FadeParticles(const Emitters& particles, float duration);

  void Awake() override;

 private:
  engine::Process FadeProcess(Emitters particles, float duration);
  static engine::Ref<VFX_Manager> instance_;
  static const bool reset_;
};

}  // namespace Korvel
