#pragma once
// Plays an emitter `delay` seconds after the component's first frame (an effect that should
// start a moment after its object appears).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Korvel {

class ParticleAutoPlay : public engine::Component {
 public:
  ParticleAutoPlay() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ParticleSystem> ps;
  float delay = 1;

  void Start() override { Invoke(&ParticleAutoPlay::PlayNow, delay); }

 private:
  void PlayNow() {
    if (ps) ps->Play();
  }
};

}  // namespace Korvel
