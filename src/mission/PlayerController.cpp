/*
 * Routes one touch per frame to the ship's turrets and the selected weapon, and wires the ship's
 * health events to feedback. Init must come first, since Update does nothing without a camera and
 * a ship. Aiming works from then on, while firing also needs the on flag that StartPlayer sets and
 * StopPlayer clears. Missile mode is temporary and falls back to the laser.
 */
#include "mission/PlayerController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "mission/TurretLaser.h"
#include "mission/TurretMissile.h"
#include "mission/TurretRotation.h"
#include "services/SoundManager.h"
#include "services/Vibration.h"
#include "ui/toolkit/UI_PointerStatus.h"

namespace Korvel {

void PlayerController::Init(engine::Camera* camera, Ship* ship, bool start) {
  cam = camera;
  ship_ = ship;
  turret = ship ? ship->turretLaser.Get() : nullptr;
  weaponMode_ = WeaponMode::Laser;
  InitEvent.Invoke();
  ShipHealth* health = ship ? ship->shipHealth.Get() : nullptr;
  if (turret && health) {
    turret->Init(*health);
    turret->OnLaserBeamCompleted.Subscribe(this, [this] { UpdateUIMissileAmmo(); });
  }
  if (health) {
    health->TakeDamageEvent.Subscribe(this, [this] {
      SoundManager::PlaySound("player_damage");
      Vibration::Vibrate(50);
      if (ship_) ship_->ResetLoadingMissile();
    });
    health->DamagedEvent.Subscribe(this, [this] {
      // The handle is created at the first warning and reused for later ones; StopWarning stops
      // the sound but keeps the handle.
      if (!warningAudio_) warningAudio_ = SoundManager::LaunchSoundLooping("warning_health_low", true, 1);
      SoundManager::PlaySoundLooping(warningAudio_, "warning_health_low", true, 1);
    });
    health->NotDamagedEvent.Subscribe(this, [this] { StopWarning(); });
    health->KilledEvent.Subscribe(this, [this] { StopWarning(); });
  }
  // Sets the flag alone: StartPlayerEvent is not raised and the missile racks' enable stays as it
  // was.
  on = start;
}

void PlayerController::StopWarning() { SoundManager::StopSoundLooping(warningAudio_, 0.5f); }

void PlayerController::StartPlayer() {
  on = true;
  StartPlayerEvent.Invoke();
  if (ship_)
    for (auto& missile : ship_->turretMissiles)
      if (missile) missile->enable = true;
}

void PlayerController::StopPlayer() {
  on = false;
  StopPlayerEvent.Invoke();
  // A rack that is not enabled keeps its missiles, and its reload countdown stands still until
  // StartPlayer.
  if (ship_)
    for (auto& missile : ship_->turretMissiles)
      if (missile) missile->enable = false;
  StopWarning();
}

void PlayerController::DisableUI() { DisableUIEvent.Invoke(); }

void PlayerController::UpdateUIMissileAmmo() {
  // The first rack speaks for all of them; without it no count is sent.
  if (!ship_ || ship_->turretMissiles.empty() || !ship_->turretMissiles.front()) return;
  const TurretMissile& first = *ship_->turretMissiles.front();
  MissileAmmoEvent.Invoke(first.ammo, first.maxAmmo);
}

void PlayerController::ChangeWeaponMode() {
  weaponMode_ = weaponMode_ == WeaponMode::Laser ? WeaponMode::Missile : WeaponMode::Laser;
}

void PlayerController::LaunchLaserBeam() {
  if (turret) turret->LaunchLaserBeam();
  // Goes back to the laser even when the beam was refused for lack of full power.
  if (weaponMode_ == WeaponMode::Missile) weaponMode_ = WeaponMode::Laser;
}

void PlayerController::Update() {
  engine::Engine& e = engine::Engine::Current();
  if (e.time().timeScale == 0) return;
  const UI_PointerStatus* area = firingArea.Get();
  if (!area || !area->PointerDown) return;
  const engine::Touch* touch = e.input().FirstTouch();
  if (!touch || !cam || !ship_) return;
  const engine::Vec3 target = cam->ScreenToWorldPoint(engine::Vec3(touch->position.x, touch->position.y, 0));
  if (turret && turret->turretRotation) turret->turretRotation->TurnToTarget(target, target, true);
  for (auto& missile : ship_->turretMissiles)
    if (missile && missile->turretRotation) missile->turretRotation->TurnToTarget(target, target, true);
  if (!on) return;
  if (weaponMode_ == WeaponMode::Laser) {
    if (turret) turret->Fire();
    return;
  }
  // Called every frame of the touch; the ship ignores it while a volley is running.
  ship_->FireMissile();
  // The first rack alone decides: at 0 ammo the mode ends even if other racks still hold missiles.
  if (ship_->turretMissiles.empty() || !ship_->turretMissiles.front() || ship_->turretMissiles.front()->ammo <= 0) {
    weaponMode_ = WeaponMode::Laser;
    MissileModeEndedEvent.Invoke();
  }
}

}  // namespace Korvel
