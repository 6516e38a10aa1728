#pragma once
// A thruster flame: lit at full alpha each time its object is switched on, faded out over 0.5 s
// by the manager when it is switched off (the emitters outlive the switch-off on the manager).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "obstacles/VFX_Manager.h"

namespace Korvel {

class VFX_Thruster : public engine::Component {
 public:
  VFX_Thruster() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ParticleSystem> particle;

  VFX_Manager::Emitters particles;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static constexpr float kFadeSeconds = 0.5f;
};

}  // namespace Korvel
