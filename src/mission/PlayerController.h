#pragma once
// Turns the player's touch into aiming and firing: every frame a finger is on the HUD's aiming
// area, all turrets turn towards it and, while the weapons are live, the selected weapon fires.
// It also reacts to the ship's damage with sound and vibration.
//
// The HUD sits above the mission and is never named here: it listens to the events below and
// its weapon buttons call LaunchLaserBeam and ChangeWeaponMode; the scene assembly connects the
// two. The aiming area is a plain control of the toolkit.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Korvel {

struct LoopingSound;
class Ship;
class TurretLaser;
class UI_PointerStatus;

class PlayerController : public engine::Component {
 public:
  enum class WeaponMode { Laser = 0, Missile = 1 };

  // Authored: the HUD's aiming area.
  engine::Ref<UI_PointerStatus> firingArea;

  engine::Ref<engine::Camera> cam;
  engine::Ref<TurretLaser> turret;
  bool on = false;

  WeaponMode _WeaponMode() const { return weaponMode_; }
  Ship* _Ship() const { return ship_.Get(); }

  // For the HUD: Init has set the ship and turret (draw from them); the weapons went live or
  // off; the HUD is switched off for good (a cut scene); the missile racks' count changed; the
  // missile mode ended by itself (the first rack ran dry).
  engine::Event<> InitEvent;
  engine::Event<> StartPlayerEvent;
  engine::Event<> StopPlayerEvent;
  engine::Event<> DisableUIEvent;
  engine::Event<int, int> MissileAmmoEvent;  // ammo, max ammo
  engine::Event<> MissileModeEndedEvent;

  void Init(engine::Camera* camera, Ship* ship, bool start);
  void StartPlayer();
  void StopPlayer();
  void DisableUI();
  void UpdateUIMissileAmmo();
  // The HUD's weapon buttons.
  void ChangeWeaponMode();
  void LaunchLaserBeam();

  void Update() override;

 private:
  void StopWarning();

  engine::Ref<Ship> ship_;
  WeaponMode weaponMode_ = WeaponMode::Laser;
  std::shared_ptr<LoopingSound> warningAudio_;
};

}  // namespace Korvel
