#pragma once
// The energy particle's behaviour. Its glow grows bigger and wilder with the damage it takes;
// killed, it explodes (an area blow to everything near); touching the ship, it stops and burns
// away there: about 1 s of fading, 1 s empty, then gone without score or explosion.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace Korvel {

class Health;

class EnergyParticle : public engine::Component {
 public:
  EnergyParticle() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<Health> health;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::ParticleSystem> vfxMain;
  engine::Ref<engine::ParticleSystem> vfxEnergy;
  float targetSize = 0;  // start size added at full damage
  float maxNoiseStrength = 5;
  float maxNoiseFrequency = 2;

  // Recorded from vfxEnergy and both emitters' maximum counts when the component is created.
  float initSize = 1;
  float initNoiseFrequency = 0;
  float initNoiseStrength = 0;
  int maxMain = 0;
  int maxEnergy = 0;

  bool burning = false;

  void BurnAway();

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  // The burn-away lowers the main emitter's maximum count by 2 and the energy emitter's by 1
  // per frame of a 60 Hz display (in proportion at other frame rates), for 1 s.
  static constexpr float kFadeSeconds = 1;
  static constexpr float kEmptySeconds = 1;
  static constexpr float kMainDropPerSecond = 2 * 60;
  static constexpr float kEnergyDropPerSecond = 1 * 60;

 private:
  void DamageHandler();
  void KillHandler();
  void RestoreCounts();
  engine::Process BurnAwayProcess();
};

}  // namespace Korvel
