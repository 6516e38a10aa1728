#pragma once
// The sparks on an electric asteroid (see FollowEffect). Asteroids that touch them become
// electric too, so the state spreads from rock to rock.
#include "engine/render/ParticleSystem.h"
#include "obstacles/effects/FollowEffect.h"

namespace Korvel {

class ElectricMoveEffect : public FollowEffect {
 public:
  // Authored.
  engine::Ref<engine::ParticleSystem> vfxElectric;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  engine::ParticleSystem* Emitter() const override { return vfxElectric.Get(); }
};

}  // namespace Korvel
