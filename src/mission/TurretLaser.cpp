/*
 * Keeps one power value that the rest of the cannon reads. Start launches PowerProcess, which each
 * frame updates the power and, unless cooling or overheated, feeds the matching speed, rate and
 * damage to the launcher; Fire marks the cannon as firing and passes the shot on. The launcher's
 * events come back to size the bullet and play the effects. LaunchLaserBeam sets overheated, which
 * blocks Fire and makes PowerProcess drain until the beam ends.
 */
#include "mission/TurretLaser.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "mission/BulletLauncher.h"
#include "mission/LaserBeam.h"
#include "mission/LaserBehaviour.h"
#include "mission/LaserCollision.h"
#include "mission/ShipHealth.h"
#include "obstacles/ComplexParticleTool.h"
#include "services/SoundManager.h"

namespace Korvel {

using engine::Process;

void TurretLaser::Awake() {
  // Cooling empties a full cannon in 1 s, overheating in the beam's duration: 10 / 4 gives 2.5 per
  // second, so 10 is gone after 4 s.
  coolingSpeed = powerDuration;
  overheatCoolSpeed = powerDuration / laserDuration;
}

void TurretLaser::Init(ShipHealth& shipHealth) {
  shipHealth.OnTakeDamageValue.Subscribe(this, [this](float damage) { Drain(damage); });
}

void TurretLaser::Start() {
  if (bulletLauncher) {
    bulletLauncher->Init(minBulletPower.speed, minBulletPower.rate, minBulletPower.damage);
    bulletLauncher->OnLaunchBullet.Subscribe(this, [this](engine::GameObject* bullet) { SizeBullet(bullet); });
    bulletLauncher->OnLaunch.Subscribe(this, [this] { ShotEffects(); });
  }
  StartProcess(PowerProcess());
}

void TurretLaser::Fire() {
  if (overheated || cooling || !bulletLauncher) return;
  // Asked before the launcher's Fire, so the animation starts only on calls that find it ready.
  if (bulletLauncher->isReady()) StartProcess(FireAnimProcess());
  if (bulletSpawn) bulletLauncher->Fire(bulletSpawn->position(), bulletSpawn->rotation());
  // Each call renews one second of firing, so power keeps building between shots and for about a
  // second after the last call.
  timerFiring = 1;
  isFiring = true;
}

Process TurretLaser::FireAnimProcess() {
  if (turretAnim) turretAnim->SetBool(fireBool, true);
  co_await engine::EndOfFrame();
  if (turretAnim) turretAnim->SetBool(fireBool, false);
}

Process TurretLaser::PowerProcess() {
  while (true) {
    const float dt = engine::GameTime().deltaTime;
    if (cooling) {
      power = std::max(0.0f, power - coolingSpeed * dt);
      Smoke(false);
    } else if (overheated) {
      power -= overheatCoolSpeed * dt;
      if (power <= 0) power = 0;
      Smoke(false);
    } else {
      if (isFiring) {
        power = std::min(powerDuration, power + dt);
        Smoke(true);
      } else {
        // Power is kept, not lost, while the player pauses; hits, cooling and the beam lower it.
        Smoke(false);
      }
      timerFiring -= dt;
      if (timerFiring <= 0) isFiring = false;
      if (bulletLauncher) {
        // At 5 of 10 power, p is 0.5 and each property lies halfway between its minimum and
        // maximum.
        const float p = PowerPercentage();
        auto mix = [p](float lo, float hi) { return lo + (hi - lo) * p; };
        bulletLauncher->UpdateProperties(mix(minBulletPower.speed, maxBulletPower.speed),
                                         mix(minBulletPower.rate, maxBulletPower.rate),
                                         mix(minBulletPower.damage, maxBulletPower.damage));
      }
    }
    UpdatePowerEvent.Invoke(PowerPercentage(), overheated);
    // The flag lets the sound play once per filling; it is also what LaunchLaserBeam asks for.
    if (PowerPercentage() >= 1 && !isFullPower) {
      isFullPower = true;
      SoundManager::PlaySound("full_cannon_power");
    } else if (PowerPercentage() < 1) {
      isFullPower = false;
    }
    co_await engine::NextFrame();
  }
}

void TurretLaser::Smoke(bool on) {
  if (vfxSmokes.empty() || !vfxSmokes.front()) return;
  const bool playing = vfxSmokes.front()->isPlaying();
  if (on == playing) return;
  for (auto& smoke : vfxSmokes) {
    if (!smoke) continue;
    if (on)
      smoke->Play();
    else
      smoke->Stop();
  }
}

void TurretLaser::Drain(float damage) {
  if (PowerPercentage() >= 1) return;  // a full cannon keeps its power
  // With a powerDuration of 10, a hit below 1 takes 0.5 and a stronger one takes 5 at the default
  // half.
  power -= powerDuration * (damage < 1 ? 0.05f : damagePowerPercentage);
  if (power <= 0) power = 0;
}

void TurretLaser::ShotEffects() {
  if (vfxFire) vfxFire->Play();
  if (vfxFireTool) vfxFireTool->SetScale(1 + PowerPercentage() * vfxFirePowerMaxFactor);
  SoundManager::PlayMultiSoundAt("laser_shot", 1 - PowerPercentage() / (maxPowerVolume + 1),
                                 bulletSpawn ? bulletSpawn->position() : transform().position());
}

void TurretLaser::SizeBullet(engine::GameObject* bullet) {
  if (!bullet) return;
  if (auto* behaviour = bullet->GetComponent<LaserBehaviour>()) behaviour->SetPower(1 + PowerPercentage() * 0.5f);
  if (auto* collision = bullet->GetComponent<LaserCollision>())
    collision->explosionScale = 1 + PowerPercentage() * explosionScaleMaxFactor;
}

void TurretLaser::LaunchLaserBeam() {
  // The second test is needed because isFullPower stays set until PowerProcess next sees the power
  // below full.
  if (!isFullPower || launchingLaserBeam) return;
  StartProcess(LaserBeamProcess());
}

// The beam sequence: the beam sweeps along the turret's aim every frame (the turret keeps
// following the finger), its visual fades over the last half second, and the cannon stays
// overheated, draining its power to empty, until the beam ends.
Process TurretLaser::LaserBeamProcess() {
  float timer = 0;
  overheated = true;
  launchingLaserBeam = true;
  if (laserBeam) laserBeam->StartFire(laserDuration);
  while (timer < laserDuration) {
    if (laserBeam) {
      const engine::Transform* aim = turretRotation && turretRotation->Pivot() ? turretRotation->Pivot() : &transform();
      laserBeam->Fire(aim->forward());
      // From 3.5 s on with the default 4 s, and repeated each frame until the loop ends.
      if (timer > laserDuration - kBeamFade) laserBeam->StopFire();
    }
    timer += engine::GameTime().deltaTime;
    co_await engine::NextFrame();
  }
  launchingLaserBeam = false;
  overheated = false;
  co_await engine::NextFrame();
  OnLaserBeamCompleted.Invoke();
}

}  // namespace Korvel
