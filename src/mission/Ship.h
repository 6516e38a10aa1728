#pragma once
// The player's ship: its laser turret, missile turrets, health and animation, and the missile
// volley that fires the turrets one after another.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "mission/ShipHealth.h"
#include "mission/TurretLaser.h"
#include "mission/TurretMissile.h"

namespace engine {
class Animator;
}

namespace Korvel {

class Ship : public engine::Component {
 public:
  enum class ShipAnim { Enter = 0, Exit = 1, MoveForward = 2 };

  Ship() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<TurretLaser> turretLaser;
  std::vector<engine::Ref<TurretMissile>> turretMissiles;
  engine::Ref<engine::Animator> shipAnim;
  engine::Ref<ShipHealth> shipHealth;
  float fireMissileDelay = 0.5f;

  bool canFireMissile = true;

  TurretLaser* _TurretLaser() const { return turretLaser.Get(); }
  const std::vector<engine::Ref<TurretMissile>>& TurretMissiles() const { return turretMissiles; }
  ShipHealth* _ShipHealth() const { return shipHealth.Get(); }

  // Sets the animation trigger named after the value.
  void PlayAnim(ShipAnim anim);
  void FireMissile();
  void ResetLoadingMissile();

  static const char* AnimName(ShipAnim anim);

 private:
  engine::Process MissileVolleyProcess();
};

}  // namespace Korvel
