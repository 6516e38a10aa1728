#pragma once
// Makes a hologram flicker now and then: every 0.1 s it may glitch (a burst of interference and a
// dimmed glow for 0.05 to 0.1 s) with the chance `glitchChance`.
#include "engine/core/Component.h"
#include "engine/process/Process.h"
#include "engine/render/Material.h"

namespace Korvel {

class GlitchControl : public engine::Component {
 public:
  GlitchControl() { wantsFrameCalls_ = false; }

  float glitchChance = 0.1f;
  // The material of the renderer on this object (its own copy), taken when the component is
  // created. Its floats "_GlowIntensity" and "_GlitchIntensity" are what flickers.
  engine::MaterialPtr hologramMaterial;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static constexpr float kCheckInterval = 0.1f;

 private:
  engine::Process GlitchProcess();
  void EndGlitch();

  bool started_ = false;
  bool glitching_ = false;
  float glowBefore_ = 0;
};

}  // namespace Korvel
