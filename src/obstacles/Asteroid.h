#pragma once
// An asteroid's behaviour: its trail, its explosion, burning and electric states (both make it
// faster), and the class-wide events that tell achievements what destroyed it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class GameObject;
}  // namespace engine

namespace Korvel {

class Health;

class Asteroid : public engine::Component {
 public:
  // Authored.
  engine::Ref<Health> health;
  float explosionScale = 1;
  float trailScale = 1;
  float flameSize = 1;
  float electricSize = 1;
  float explosionAudioVolume = 1;
  // How hard the camera shakes when it bursts (0: not at all; the big rocks only).
  float shakeOnDeath = 0;

  engine::Ref<engine::ParticleSystem> vfxTrail;
  engine::Ref<engine::GameObject> flame;
  engine::Ref<engine::GameObject> electric;

  static engine::Event<> DestroyedByEnergyParticleEvent;
  static engine::Event<> DestroyedByElectricCloudEvent;
  static engine::Event<> DestoyedByCrystalEvent;

  bool Burning() const { return burning_; }
  bool IsElectric() const { return isElectric_; }
  bool IsHitByExplosion() const { return isHitByExplosion_; }
  bool IsHitByWaveEffect() const { return isHitByWaveEffect_; }
  bool IsHitByCrystal() const { return isHitByCrystal_; }
  void SetIsHitByExplosion(bool value) { isHitByExplosion_ = value; }
  void SetIsHitByWaveEffect(bool value) { isHitByWaveEffect_ = value; }
  void SetIsHitByCrystal(bool value) { isHitByCrystal_ = value; }

  // Each does nothing when the state is already set.
  void Burn();
  void Electrify();

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static constexpr float kBurnSpeedGain = 5.0f;
  static constexpr float kElectricSpeedFactor = 1.25f;

 private:
  void DeathHandler();
  static const bool reset_;
  bool burning_ = false;
  bool isElectric_ = false;
  bool isHitByExplosion_ = false;
  bool isHitByWaveEffect_ = false;
  bool isHitByCrystal_ = false;
};

}  // namespace Korvel
