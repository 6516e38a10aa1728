#pragma once
// The shock an electric cloud leaves where it struck the ship: each time the ship's volume
// enters it, the ship is shocked for `damageDuration` seconds (two entries, two shocks at once).
// When the last shock is over its sparks die out and it switches itself off 2 s later. One the
// ship never reaches switches off as late as a shock's would, rather than stay on for good.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace engine {
class ParticleSystem;
}

namespace Korvel {

class Health;

class ElectricDamageEffect : public engine::Component {
 public:
  ElectricDamageEffect() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ParticleSystem> vfxElectric;
  float damageDuration = 5;
  float damageOverTime = 0.01f;  // per frame of a 60 Hz display (see DamageOverTime.h)

  int RunningShocks() const { return runningShocks_; }

  void OnEnable() override;
  void OnDisable() override { CancelInvoke(); }
  void OnTriggerEnter(engine::Collider& other) override;

  static constexpr float kFadeSeconds = 2;

 private:
  engine::Process ShockProcess(engine::Ref<Health> target);
  void SwitchOffUnused();
  // Shocks still running: an earlier shock that ends must not switch off a later one.
  int runningShocks_ = 0;
  bool shocked_ = false;  // some shock has started in this use
};

}  // namespace Korvel
