#pragma once
// The electric cloud's behaviour. Its body's colour and emission follow the damage it takes;
// killed, it sends out a shock wave; touching the ship, it leaves an electric shock there, stops,
// fades and is gone 3 s later without score.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/process/Process.h"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace Korvel {

class Health;

class ElectricCloud : public engine::Component {
 public:
  ElectricCloud() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<Health> health;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::ParticleSystem> vfxMain;
  engine::Ref<engine::ParticleSystem> vfxCloud;
  engine::Vec4 damagedColor{1, 0.3f, 0.9f, 1};
  engine::Ref<engine::Collider> cloudCollider;

  engine::Vec4 initColor{1};
  float initEmissionRate = 0;

  // The ship touched the cloud at `impactPoint`.
  void Impact(const engine::Vec3& impactPoint);

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  static constexpr float kMaxEmissionRate = 100;
  static constexpr float kImpactSeconds = 3;

 private:
  void DamageHandler();
  void WaveHandler();
  engine::Process ImpactProcess();
};

// How far a health has fallen: 0 unhurt, 1 with every hit point gone (more once below zero).
float DamageFraction(const Health& health);

}  // namespace Korvel
