#pragma once
// The flame on a burning asteroid (see FollowEffect).
#include "engine/render/ParticleSystem.h"
#include "obstacles/effects/FollowEffect.h"

namespace Korvel {

class FlameEffect : public FollowEffect {
 public:
  // Authored.
  engine::Ref<engine::ParticleSystem> vfxFlame;

 protected:
  engine::ParticleSystem* Emitter() const override { return vfxFlame.Get(); }
};

}  // namespace Korvel
