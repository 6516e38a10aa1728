#pragma once
// The flame an energy particle leaves where it touched the ship: the first time the ship's
// volume is inside it, it burns the ship for `duration` seconds, then lets its flames die out and
// switches itself off 3 s later (back to its pool). Touched again meanwhile, it burns no more.
// One the ship never reaches (gone in the moment it was left) switches off as late as a burn's
// would, rather than stay on for good.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace engine {
class ParticleSystem;
}

namespace Korvel {

class Health;

class BurnFlameEffect : public engine::Component {
 public:
  BurnFlameEffect() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ParticleSystem> vfxFlamme;
  float duration = 2;
  float damageOverTime = 0.01f;  // per frame of a 60 Hz display (see DamageOverTime.h)

  bool damaging = false;

  void OnEnable() override;
  void OnDisable() override { CancelInvoke(); }
  void OnTriggerEnter(engine::Collider& other) override;

  static constexpr float kFadeSeconds = 3;

 private:
  engine::Process BurnProcess(engine::Ref<Health> target);
  void SwitchOffUnused();
};

}  // namespace Korvel
