#pragma once
// The player's part of the mission HUD as the player controller uses it: the aiming area, the
// weapon buttons' two signals and showing or hiding the weapons. The gauges, the buttons and
// their animations come with the HUD screens.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/toolkit/UI_PointerStatus.h"

namespace Korvel {

class PlayerController;
class Ship;
class TurretLaser;

class UI_Player : public engine::Component {
 public:
  UI_Player() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<UI_PointerStatus> touchScreenPointer;

  engine::Event<> OnTouchLaserBeam;
  engine::Event<> OnChangeWeaponMode;

  UI_PointerStatus* TouchScreenPointer() const { return touchScreenPointer.Get(); }
  bool Displayed() const { return displayed_; }
  bool Disabled() const { return disabled_; }

  void Init(PlayerController* controller, Ship* ship, TurretLaser* turret) {}
  void Display() { displayed_ = true; }
  void Hide() { displayed_ = false; }
  void Disable() {
    displayed_ = false;
    disabled_ = true;
  }
  void UpdateMissileAmmo(int ammo, int maxAmmo) {}
  void UnselectMissile() {}

 private:
  bool displayed_ = false;
  bool disabled_ = false;
};

}  // namespace Korvel
