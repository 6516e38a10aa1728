#pragma once
// A missile turret of the ship. While the weapons are live it loads missiles one by one onto its
// launch points, where they ride along visibly; Fire sends the first held one straight along the
// turret's aim. A hit on the ship restarts the load in progress.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace Korvel {

class BulletLauncher;
class TurretRotation;

class TurretMissile : public engine::Component {
 public:
  struct MissileContainer {
    bool InStock = false;
    engine::Ref<engine::GameObject> Bullet;
  };

  TurretMissile() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<TurretRotation> turretRotation;
  engine::Ref<BulletLauncher> bulletLauncher;
  std::vector<engine::Ref<engine::Transform>> bulletSpawns;  // one per missile slot
  int maxAmmo = 5;
  float reloadDuration = 5;  // seconds per missile; must be greater than 0
  bool rightOrder = true;    // false: the launch points fill from the last one

  int ammo = 0;
  float loadingTime = 0;  // seconds left until the next missile is loaded
  std::vector<MissileContainer> missileContainers;
  bool enable = true;  // loading runs only while the weapons are live

  engine::Event<int, int> OnUpdateAmmo;          // ammunition, maximum
  engine::Event<float, float> OnUpdateLoadAmmo;  // loading time left, full loading time

  TurretRotation* _TurretRotation() const { return turretRotation.Get(); }
  float LoadingTime() const { return loadingTime; }
  int Ammo() const { return ammo; }
  int MaxAmmo() const { return maxAmmo; }

  void Fire();
  void ResetLoading() { loadingTime = reloadDuration; }
  void Enable(bool value) { enable = value; }

  void Start() override;

 private:
  engine::Process LoadingProcess();
  void LoadMissile();
};

}  // namespace Korvel
