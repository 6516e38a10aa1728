#pragma once
// Turns the player's touch into aiming and firing: every frame a finger is on the HUD's aiming
// area, all turrets turn towards it and, while the weapons are live, the selected weapon fires.
// It also reacts to the ship's damage with sound and vibration.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Korvel {

struct LoopingSound;
class Ship;
class TurretLaser;
class UI_Player;

class PlayerController : public engine::Component {
 public:
  enum class WeaponMode { Laser = 0, Missile = 1 };

  // Authored.
  engine::Ref<UI_Player> uiPlayer;

  engine::Ref<engine::Camera> cam;
  engine::Ref<TurretLaser> turret;
  bool on = false;

  WeaponMode _WeaponMode() const { return weaponMode_; }
  Ship* _Ship() const { return ship_.Get(); }

  void Init(engine::Camera* camera, Ship* ship, bool start);
  void StartPlayer();
  void StopPlayer();
  void DisableUI();
  void UpdateUIMissileAmmo();

  void Update() override;

 private:
  void ChangeWeaponMode();
  void LaunchLaserBeam();
  void StopWarning();

  engine::Ref<Ship> ship_;
  WeaponMode weaponMode_ = WeaponMode::Laser;
  std::shared_ptr<LoopingSound> warningAudio_;
};

}  // namespace Korvel
