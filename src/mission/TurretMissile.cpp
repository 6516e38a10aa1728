/*
 * Fills a rack of launch points one missile at a time and fires at most one per call. Each launch
 * point shares its index with a container, and ammo rises and falls together with the filled
 * containers. LoadingProcess counts the reload time down and calls LoadMissile; Fire has the
 * launcher enable a held missile, then calls that missile's own Launch.
 */
#include "mission/TurretMissile.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "mission/BulletLauncher.h"
#include "mission/MissileBehaviour.h"
#include "mission/TurretRotation.h"

namespace Korvel {

void TurretMissile::Start() {
  enable = true;
  if (!(reloadDuration > 0)) {
    // A zero or negative time would load a missile every frame without end.
    engine::log::Error("TurretMissile on ", gameObject().name(), ": reloadDuration ", reloadDuration,
                       " is not above 0; using 5 s");
    reloadDuration = 5;
  }
  // Loading and firing both take the first fitting index, so this order decides which point is
  // used first.
  if (!rightOrder) std::reverse(bulletSpawns.begin(), bulletSpawns.end());
  missileContainers.assign(bulletSpawns.size(), MissileContainer{});
  loadingTime = reloadDuration;
  StartProcess(LoadingProcess());
}

engine::Process TurretMissile::LoadingProcess() {
  while (true) {
    if (enable) {
      if (loadingTime > 0) {
        // A full rack holds the countdown where it stands.
        if (ammo < maxAmmo) {
          loadingTime -= engine::GameTime().deltaTime;
          OnUpdateLoadAmmo.Invoke(loadingTime, reloadDuration);
        }
      } else {
        OnUpdateLoadAmmo.Invoke(loadingTime, reloadDuration);
        // Restarted before the continue: left at 0 or below, the loop would come straight back
        // here and never reach NextFrame.
        loadingTime = reloadDuration;
        LoadMissile();
        continue;  // the next load starts counting in this same frame
      }
    }
    co_await engine::NextFrame();
  }
}

void TurretMissile::LoadMissile() {
  if (ammo >= maxAmmo || !bulletLauncher) return;
  for (size_t i = 0; i < missileContainers.size(); ++i) {
    MissileContainer& slot = missileContainers[i];
    if (slot.InStock) continue;
    engine::Transform* spawn = bulletSpawns[i].Get();
    if (!spawn) return;
    engine::GameObject* missile = bulletLauncher->BulletInstance(spawn->position(), spawn->rotation());
    if (!missile) return;
    if (auto* behaviour = missile->GetComponent<MissileBehaviour>()) behaviour->Load(*spawn);
    slot.Bullet = missile;
    slot.InStock = true;
    ++ammo;
    OnUpdateAmmo.Invoke(ammo, maxAmmo);
    return;
  }
}

void TurretMissile::Fire() {
  if (ammo <= 0 || !bulletLauncher) return;
  for (MissileContainer& slot : missileContainers) {
    if (!slot.InStock) continue;
    engine::GameObject* missile = slot.Bullet.Get();
    if (!missile || !missile->activeSelf()) {
      // The held missile was removed from play some other way: the slot is free again.
      slot = MissileContainer{};
      --ammo;
      OnUpdateAmmo.Invoke(ammo, maxAmmo);
      // Nothing is launched by this call; the next held missile has to wait for another one.
      return;
    }
    const engine::Transform* aim = turretRotation && turretRotation->Pivot() ? turretRotation->Pivot() : &transform();
    // On refusal the container and ammo stay as they are, so a later call can try the same missile
    // again.
    if (!bulletLauncher->EnableBullet(*missile, aim->forward())) return;
    slot = MissileContainer{};
    if (auto* behaviour = missile->GetComponent<MissileBehaviour>()) behaviour->Launch();
    --ammo;
    OnUpdateAmmo.Invoke(ammo, maxAmmo);
    return;
  }
}

}  // namespace Korvel
