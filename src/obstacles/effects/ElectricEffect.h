#pragma once
// A pulsing electric volume: on for 0.2 s of every `rate` seconds while its object is on. What
// a pulse reaches is hurt (the ship, by `damage`) or electrified (asteroids).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace Korvel {

class ElectricEffect : public engine::Component {
 public:
  ElectricEffect() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::Collider> myCollider;
  float damage = 1;
  float rate = 1;  // seconds from one pulse to the next

  void OnEnable() override { StartProcess(PulseProcess()); }
  void OnTriggerEnter(engine::Collider& other) override;

  static constexpr float kPulseSeconds = 0.2f;

 private:
  engine::Process PulseProcess();
};

}  // namespace Korvel
