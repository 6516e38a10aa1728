#pragma once
// A crystal's behaviour: its trail and explosion, and the deflection of bullets that enter it
// (mirrored about the plane facing the bullet).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class ParticleSystem;
}

namespace Korvel {

class Health;

class Crystal : public engine::Component {
 public:
  // Authored.
  engine::Ref<Health> health;
  float explosionScale = 1;
  float trailScale = 1;
  float explosionAudioVolume = 1;

  engine::Vec3 hitNormal{0};
  engine::Vec3 result{0};
  engine::Ref<engine::ParticleSystem> vfxTrail;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void DeathHandler();
};

}  // namespace Korvel
