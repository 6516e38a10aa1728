#pragma once
// The player's part of the mission HUD: the ship's health bars, the cannon's power gauge, the
// laser-beam button, the missile button with its ammunition count, and the aiming area the
// player controller reads every frame. It holds no rule of the game: it follows the ship's,
// the cannon's and the first missile turret's events, and tells the player controller when a
// weapon button is pressed (OnTouchLaserBeam, OnChangeWeaponMode).
//
// Events are ignored between Hide and the next Init or Display; the next event redraws.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/process/Process.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_PointerStatus.h"

namespace Korvel {

class PlayerController;
class Ship;
class TurretLaser;

class UI_Player : public engine::Component {
 public:
  UI_Player() { wantsFrameCalls_ = false; }

  static constexpr engine::Vec4 kWhite{1, 1, 1, 1};
  static constexpr engine::Vec4 kPowerYellow{1, 0.92156863f, 0.015686275f, 1};

  // Authored.
  engine::Ref<UI_PointerStatus> touchScreenPointer;  // the aiming area
  engine::Ref<engine::GameObject> playerUI;          // the whole HUD

  engine::Ref<engine::ui::CanvasGroup> healthGroup;
  std::vector<engine::Ref<engine::ui::Image>> healthBars;  // bar i is drawn over background i
  std::vector<engine::Ref<engine::ui::Image>> healthBGs;
  engine::Vec4 startHealthColor = kWhite;  // at full health
  engine::Vec4 endHealthColor = kWhite;    // at no health
  engine::Ref<engine::Animator> damageAnim;
  engine::Ref<engine::Animator> healthAnim;
  std::string takeDamageTrigger = "TakeDamage";
  std::string damagedTrigger = "Damaged";  // a boolean

  engine::Ref<engine::ui::CanvasGroup> weaponGroup;
  engine::Ref<engine::Animator> laserButtonAnim;
  engine::Ref<UI_PointerStatus> laserBeamPointer;
  engine::Ref<engine::ui::Image> laserSelectImage;
  engine::Ref<engine::ui::Graphic> laserBeamRaycast;  // takes the button's touches
  engine::Ref<engine::ui::Image> laserBeamLoadImage;  // the power gauge
  engine::Ref<engine::ui::Image> laserBeamButtonImage;
  engine::Ref<engine::Animator> missileButtonAnim;
  engine::Ref<UI_PointerStatus> weaponPointer;
  engine::Ref<engine::ui::Image> missileSelectImage;
  engine::Ref<engine::ui::Graphic> missileRaycast;
  engine::Ref<engine::ui::Image> missileLoadImage;  // the loading gauge
  engine::Ref<engine::ui::Image> missileButtonImage;
  engine::Ref<engine::ui::Text> missileText;

  engine::Vec4 selectedColor = kWhite;
  engine::Vec4 unselectedColor = kWhite;
  engine::Vec4 powerNormalColor = kWhite;
  engine::Vec4 powerMaxColor = kPowerYellow;
  engine::Vec4 powerUsedColor = kPowerYellow;
  engine::Vec4 ammoNullColor = kWhite;
  engine::Vec4 ammoFullColor = kWhite;
  engine::Vec4 ammoNormalColor = kWhite;

  // State.
  engine::Ref<PlayerController> playerController;
  bool enable = false;
  bool firingLaserBeam = false;

  engine::Event<> OnTouchLaserBeam;
  engine::Event<> OnChangeWeaponMode;

  UI_PointerStatus* TouchScreenPointer() const { return touchScreenPointer.Get(); }

  // Called by the player controller.
  void Init(PlayerController* controller, Ship* ship, TurretLaser* turret);
  void Display();
  void Hide();
  void Disable();
  void UpdateMissileAmmo(int ammo, int maxAmmo);
  void UnselectMissile();

  // The handlers, public so the events' publishers and tests can reach them alike.
  void UpdateHealth(float health, float maxHealth);
  void TakeDamage();
  void Damaged();
  void UpdatePower(float power, bool overheated);
  void UpdateLoadAmmo(float time, float duration);
  void SelectLaserBeam();
  void UnselectLaserBeam();
  void SelectMissile();

  // Whether each button takes touches now.
  bool LaserButtonEnabled() const { return laserButtonEnabled_; }
  bool MissileButtonEnabled() const { return missileButtonEnabled_; }

 private:
  void EnableLaserButton(bool on);
  void EnableMissileButton(bool on);
  bool MissileMode() const;
  void SetDamagedFlag(bool on);
  engine::ProcessHandle weaponFade_;
  bool laserButtonEnabled_ = false;
  bool missileButtonEnabled_ = false;
};

}  // namespace Korvel
