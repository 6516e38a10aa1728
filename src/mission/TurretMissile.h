#pragma once
// A missile turret of the ship, as the ship and the player controller see it: whether it is
// live, its ammunition and its aiming. Loading and firing missiles come with the missiles; until
// then a turret holds no missile and Fire does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class TurretRotation;

class TurretMissile : public engine::Component {
 public:
  TurretMissile() { wantsFrameCalls_ = false; }

  engine::Ref<TurretRotation> turretRotation;
  bool enable = false;
  int ammo = 0;
  int maxAmmo = 0;

  void Fire() {}
  void ResetLoading() {}
};

}  // namespace Korvel
