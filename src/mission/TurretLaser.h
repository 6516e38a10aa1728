#pragma once
// The ship's laser cannon. Its power builds up while the player keeps firing and makes the
// bullets faster, more frequent, stronger and larger; a hit on the ship drains it unless it is
// full; at full power it can be released as the beam, which overheats the cannon until the
// power has run down.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "mission/TurretRotation.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace Korvel {

class BulletLauncher;
class ComplexParticleTool;
class LaserBeam;
class ShipHealth;

class TurretLaser : public engine::Component {
 public:
  struct BulletPower {
    float speed = 100;
    float rate = 0.2f;  // seconds between shots
    float damage = 1;
  };

  TurretLaser() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<TurretRotation> turretRotation;
  engine::Ref<engine::Transform> bulletSpawn;
  engine::Ref<engine::Animator> turretAnim;
  std::string fireBool = "Fire";
  engine::Ref<BulletLauncher> bulletLauncher;
  engine::Ref<LaserBeam> laserBeam;
  std::vector<engine::Ref<engine::ParticleSystem>> vfxSmokes;
  engine::Ref<engine::ParticleSystem> vfxFire;
  engine::Ref<ComplexParticleTool> vfxFireTool;
  BulletPower minBulletPower;
  BulletPower maxBulletPower;
  float powerDuration = 10;
  float damagePowerPercentage = 0.5f;
  float laserDuration = 4;
  static constexpr float kBeamFade = 0.5f;  // the beam's visual fades over its last half second
  float maxPowerVolume = 0.5f;
  float vfxFirePowerMaxFactor = 0.5f;
  float explosionScaleMaxFactor = 1;

  float coolingSpeed = 0;
  float overheatCoolSpeed = 0;
  float power = 0;
  bool isFiring = false;
  float timerFiring = 0;
  bool isFullPower = false;
  bool cooling = false;
  bool overheated = false;
  bool launchingLaserBeam = false;

  engine::Event<float, bool> UpdatePowerEvent;  // power percentage, overheated
  engine::Event<> OnLaserBeamCompleted;

  float PowerPercentage() const { return power / powerDuration; }
  TurretRotation* _TurretRotation() const { return turretRotation.Get(); }

  void Init(ShipHealth& shipHealth);
  void Fire();
  void LaunchLaserBeam();
  void Cooling(bool value) { cooling = value; }

  void Awake() override;
  void Start() override;

 private:
  engine::Process PowerProcess();
  engine::Process FireAnimProcess();
  engine::Process LaserBeamProcess();
  void Smoke(bool on);
  void Drain(float damage);
  void ShotEffects();
  void SizeBullet(engine::GameObject* bullet);
};

}  // namespace Korvel
