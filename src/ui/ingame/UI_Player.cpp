/*
 * Draws the ship's health, the laser gauge and the missile counter from the events of the ship and
 * its turrets, and passes button presses on as events of its own. Init comes first: it subscribes,
 * then draws the present state once. The enable flag gates the health, damage and laser updates,
 * while missile updates go on even when hidden. firingLaserBeam links the two weapons: a laser
 * press or an overheated report raises it, a report without overheating lowers it, and while it is
 * up missiles can't be selected.
 */
#include "ui/ingame/UI_Player.h"

#include <cmath>
#include <string>

#include "engine/math/Math.h"
#include "mission/PlayerController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "mission/TurretLaser.h"
#include "mission/TurretMissile.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

namespace {

// Like Tint, takes null, so callers can pass on an unassigned reference without a test of their
// own.
void Show(engine::ui::Image* image, bool on) {
  if (image) image->SetEnabled(on);
}
void Tint(engine::ui::Graphic* graphic, const engine::Vec4& color) {
  if (graphic) graphic->SetColor(color);
}

}  // namespace

void UI_Player::Init(PlayerController* controller, Ship* ship, TurretLaser* turret) {
  playerController = controller;
  // Raised before the first drawing below, since UpdateHealth and UpdatePower return at once
  // without it.
  enable = true;

  ShipHealth* health = ship ? ship->_ShipHealth() : nullptr;
  if (health) {
    health->HealthUpdateEvent.Subscribe(this, [this](float h, float max) { UpdateHealth(h, max); });
    health->RepairingEvent.Subscribe(this, [this](float h, float max) { UpdateHealth(h, max); });
    health->TakeDamageEvent.Subscribe(this, [this] { TakeDamage(); });
    health->DamagedEvent.Subscribe(this, [this] { Damaged(); });
  }
  // Only the first missile turret speaks for the launchers: they load and fire together.
  TurretMissile* missiles = ship && !ship->TurretMissiles().empty() ? ship->TurretMissiles().front().Get() : nullptr;
  if (missiles) {
    missiles->OnUpdateAmmo.Subscribe(this, [this](int ammo, int maxAmmo) { UpdateMissileAmmo(ammo, maxAmmo); });
    missiles->OnUpdateLoadAmmo.Subscribe(this, [this](float time, float duration) { UpdateLoadAmmo(time, duration); });
  }
  if (turret) {
    turret->UpdatePowerEvent.Subscribe(this, [this](float power, bool overheated) { UpdatePower(power, overheated); });
    turret->OnLaserBeamCompleted.Subscribe(this, [this] { UnselectLaserBeam(); });
  }

  if (health) UpdateHealth(health->_Health(), health->MaxHealth());
  if (laserBeamPointer) laserBeamPointer->PointerDownEvent.Subscribe(this, [this] { SelectLaserBeam(); });
  if (weaponPointer) weaponPointer->PointerDownEvent.Subscribe(this, [this] { SelectMissile(); });
  if (missiles) UpdateMissileAmmo(missiles->ammo, missiles->maxAmmo);
  UnselectMissile();
  // Has to come before the power update: with a full gauge that update switches the select image
  // back on, and this call would hide it again.
  UnselectLaserBeam();
  // The cannon raises its power only once it changes; draw the gauge as it stands now.
  if (turret) UpdatePower(turret->PowerPercentage(), turret->overheated);
}

// Leaves the health group alone; it reappears with the next health report below the maximum.
void UI_Player::Display() {
  enable = true;
  if (!weaponGroup) return;
  // A fade still running the other way would fight this one (both write every frame).
  StopProcess(weaponFade_);
  weaponFade_ = StartProcess(UI_Tool::FadeCanvasGroup(weaponGroup, 0.5f, false, true, true));
}

void UI_Player::Hide() {
  // Lowered first, so a health report during the fade can't bring the bars back. Health vanishes
  // at once, while the weapons take half a second to fade.
  enable = false;
  SetDamagedFlag(false);
  if (healthGroup) healthGroup->SetAlpha(0);
  if (!weaponGroup) return;
  StopProcess(weaponFade_);
  weaponFade_ = StartProcess(UI_Tool::FadeCanvasGroup(weaponGroup, 0.5f, true, true, true));
}

void UI_Player::Disable() {
  if (playerUI) playerUI->SetActive(false);
}

void UI_Player::UpdateHealth(float health, float maxHealth) {
  if (!enable || !healthGroup) return;
  if (health >= maxHealth) {
    healthGroup->SetAlpha(0);  // hidden while the ship is unharmed
    return;
  }
  if (healthGroup->alpha() <= 0) healthGroup->SetAlpha(1);
  // Any health left ends the damaged state; at zero the flag stays as it is.
  if (health > 0) SetDamagedFlag(false);
  const float share = maxHealth > 0 ? health / maxHealth : 0;
  const engine::Vec4 color = engine::math::Lerp(endHealthColor, startHealthColor, share);
  // The bars show what is lost, not what is left: at 30 of 120 the fill is 0.75, while the share
  // of 0.25 puts the colour a quarter of the way from endHealthColor to startHealthColor.
  const float lost = maxHealth > 0 ? std::fabs(health - maxHealth) / maxHealth : 1;
  for (size_t i = 0; i < healthBars.size(); ++i) {
    if (engine::ui::Image* bar = healthBars[i].Get()) {
      bar->SetColor(color);
      bar->SetFillAmount(lost);
    }
    if (i < healthBGs.size()) Tint(healthBGs[i].Get(), color);
  }
}

void UI_Player::TakeDamage() {
  if (enable && damageAnim) damageAnim->SetTrigger(takeDamageTrigger);
}

void UI_Player::Damaged() {
  if (enable) SetDamagedFlag(true);
}

// damagedTrigger names a boolean in both animators, so it holds until it is cleared here.
void UI_Player::SetDamagedFlag(bool on) {
  if (healthAnim) healthAnim->SetBool(damagedTrigger, on);
  if (damageAnim) damageAnim->SetBool(damagedTrigger, on);
}

void UI_Player::UpdatePower(float power, bool overheated) {
  if (!enable) return;
  const bool full = power >= 1;
  if (laserBeamLoadImage) laserBeamLoadImage->SetFillAmount(power);
  // An overheated gauge takes the used colour and leaves the select image as SelectLaserBeam
  // painted it. Otherwise that image shows only at full power: at 0.6 it is hidden and the button
  // is off, at 1 both come on.
  if (overheated) {
    Tint(laserBeamLoadImage.Get(), powerUsedColor);
  } else {
    Show(laserSelectImage.Get(), full);
    Tint(laserBeamLoadImage.Get(), full ? powerMaxColor : powerNormalColor);
  }
  EnableLaserButton(full);
  firingLaserBeam = overheated;
}

// Switching on also repaints the button in its selected colours; switching off leaves the pictures
// to the caller, which is why SelectLaserBeam paints them after this call.
void UI_Player::EnableLaserButton(bool on) {
  laserButtonEnabled_ = on;
  if (laserButtonAnim) UI_Tool::AnimOpen(*laserButtonAnim, on);
  if (laserBeamRaycast) laserBeamRaycast->SetRaycastTarget(on);
  if (!on) return;
  Show(laserSelectImage.Get(), true);
  Tint(laserSelectImage.Get(), selectedColor);
  Tint(laserBeamButtonImage.Get(), selectedColor);
}

void UI_Player::SelectLaserBeam() {
  if (!enable) return;
  // The finger that pressed the button keeps the ship aiming and firing until it leaves the
  // aiming area's own pointer-up.
  if (touchScreenPointer) touchScreenPointer->PointerDown = true;
  EnableLaserButton(false);
  Show(laserSelectImage.Get(), true);
  Tint(laserSelectImage.Get(), powerUsedColor);
  Tint(laserBeamButtonImage.Get(), powerUsedColor);
  // Raised before UnselectMissile, which asks the controller to refresh the ammo: with the flag
  // up, UpdateMissileAmmo can't switch the missile button on again.
  firingLaserBeam = true;
  EnableMissileButton(false);
  UnselectMissile();
  OnTouchLaserBeam.Invoke();
}

// Changes only the pictures; firingLaserBeam waits for the next power report.
void UI_Player::UnselectLaserBeam() {
  Show(laserSelectImage.Get(), false);
  Tint(laserSelectImage.Get(), unselectedColor);
  Tint(laserBeamButtonImage.Get(), unselectedColor);
}

void UI_Player::EnableMissileButton(bool on) {
  missileButtonEnabled_ = on;
  if (missileButtonAnim) UI_Tool::AnimOpen(*missileButtonAnim, on);
  if (missileRaycast) missileRaycast->SetRaycastTarget(on);
  if (on) Show(missileSelectImage.Get(), true);
}

// Paints the button and raises the event, but doesn't change the weapon mode itself: MissileMode
// reads that from the player controller.
void UI_Player::SelectMissile() {
  if (firingLaserBeam) return;
  EnableMissileButton(false);
  Show(missileSelectImage.Get(), true);
  Tint(missileSelectImage.Get(), selectedColor);
  Tint(missileButtonImage.Get(), selectedColor);
  OnChangeWeaponMode.Invoke();
}

void UI_Player::UnselectMissile() {
  Show(missileSelectImage.Get(), false);
  Tint(missileSelectImage.Get(), unselectedColor);
  if (playerController) playerController->UpdateUIMissileAmmo();
}

bool UI_Player::MissileMode() const {
  return playerController && playerController->_WeaponMode() == PlayerController::WeaponMode::Missile;
}

void UI_Player::UpdateMissileAmmo(int ammo, int maxAmmo) {
  // The button comes back only with ammo left, outside missile mode and with no beam firing.
  if (!firingLaserBeam && !MissileMode() && ammo > 0) EnableMissileButton(true);
  // The count is doubled for display, and so is the limit it is compared with: with a maximum of
  // 4, an ammo of 3 shows "6" in the normal colours, 4 shows "8" in the full ones and 0 takes the
  // empty ones. In missile mode a full load looks like any other load above zero.
  const int shown = 2 * ammo;
  if (missileText) missileText->SetText(std::to_string(shown));
  engine::Vec4 label, gauge;
  if (MissileMode()) {
    label = shown > 0 ? selectedColor : ammoNullColor;
    gauge = shown > 0 ? powerNormalColor : powerUsedColor;
  } else if (shown <= 0) {
    label = ammoNullColor;
    gauge = powerUsedColor;
  } else if (shown < 2 * maxAmmo) {
    label = ammoNormalColor;
    gauge = powerNormalColor;
  } else {
    label = ammoFullColor;
    gauge = powerMaxColor;
    Tint(missileSelectImage.Get(), ammoFullColor);
  }
  Tint(missileText.Get(), label);
  Tint(missileButtonImage.Get(), label);
  Tint(missileLoadImage.Get(), gauge);
}

void UI_Player::UpdateLoadAmmo(float time, float duration) {
  // The fill falls as time grows: 0.5 of a duration of 2 gives 0.75. A duration of zero leaves the
  // gauge as it was, which avoids the division.
  if (missileLoadImage && duration > 0) missileLoadImage->SetFillAmount(1 - time / duration);
}

}  // namespace Korvel
