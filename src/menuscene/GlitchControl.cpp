#include "menuscene/GlitchControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Korvel {

namespace {
constexpr const char* kGlow = "_GlowIntensity";
constexpr const char* kGlitch = "_GlitchIntensity";
}  // namespace

void GlitchControl::Awake() {
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
    renderer->material();  // the renderer's own copy, so only this hologram flickers
    hologramMaterial = renderer->sharedMaterial();
  }
}

void GlitchControl::Start() {
  started_ = true;
  StartProcess(GlitchProcess());
}

// Switching the object off stops the flicker mid-glitch; it must not stay dimmed, and it picks
// up again when the object comes back.
void GlitchControl::OnEnable() {
  if (started_) StartProcess(GlitchProcess());
}

void GlitchControl::OnDisable() {
  if (glitching_) EndGlitch();
}

void GlitchControl::EndGlitch() {
  hologramMaterial->SetFloat(kGlitch, 0);
  hologramMaterial->SetFloat(kGlow, glowBefore_);
  glitching_ = false;
}

engine::Process GlitchControl::GlitchProcess() {
  engine::Random& random = engine::Engine::Current().random();
  while (hologramMaterial) {
    // A chance of 0 never glitches, even on a draw of exactly 0.
    if (random.Value() <= glitchChance && glitchChance > 0) {
      glowBefore_ = hologramMaterial->GetFloat(kGlow);
      glitching_ = true;
      hologramMaterial->SetFloat(kGlitch, random.Range(0.07f, 0.1f));
      hologramMaterial->SetFloat(kGlow, glowBefore_ * random.Range(0.14f, 0.44f));
      co_await engine::Wait(random.Range(0.05f, 0.1f));
      EndGlitch();
    }
    co_await engine::Wait(kCheckInterval);
  }
}

}  // namespace Korvel
