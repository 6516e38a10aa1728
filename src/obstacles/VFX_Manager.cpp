/*
 * Keeps one live manager and runs fades on it as processes, so a caller can be switched off while
 * its emitters still fade. The static helpers gather emitters and set alpha without needing an
 * instance.
 */
#include "obstacles/VFX_Manager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace Korvel {

engine::Ref<VFX_Manager> VFX_Manager::instance_;
const bool VFX_Manager::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void VFX_Manager::Awake() {
  // The first manager stays; a later one destroys its own object.
  if (instance_) {
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
}

VFX_Manager::Emitters VFX_Manager::GetParticlesInChildrenToArray(engine::ParticleSystem& particle) {
  Emitters all{&particle};
  for (engine::Transform* child : particle.transform().children())
    if (auto* ps = child->gameObject().GetComponent<engine::ParticleSystem>()) all.emplace_back(ps);
  return all;
}

void VFX_Manager::SetParticleAlpha(engine::ParticleSystem& particle, float alpha) {
  engine::ColorRange& color = particle.main.startColor;
  color.min.w = alpha;
  color.max.w = alpha;
}

void VFX_Manager::SetParticlesAlpha(const Emitters& particles, float alpha) {
  for (const auto& ps : particles)
    if (ps) SetParticleAlpha(*ps, alpha);
}

void VFX_Manager::FadeParticles(const Emitters& particles, float duration) {
  if (!gameObject().activeInHierarchy()) return;
  StartProcess(FadeProcess(particles, duration));
}

// The list is taken by value because the process runs on after the caller's reference may be gone.
engine::Process VFX_Manager::FadeProcess(Emitters particles, float duration) {
  std::vector<float> start;
  // A missing emitter still gets an entry, which keeps both lists aligned by index.
  for (const auto& ps : particles) start.push_back(ps ? ps->main.startColor.color().w : 0.0f);
  const float step = duration > 0 ? 1 / duration : 1e9f;
  float t = 1;
  while (t > 0) {
    for (size_t i = 0; i < particles.size(); ++i)
      if (particles[i]) SetParticleAlpha(*particles[i], start[i] * t);
    // Over 0.5 s, t is 0.5 after 0.25 s, so a starting alpha of 0.8 shows as 0.4.
    t -= step * engine::GameTime().deltaTime;
    co_await engine::NextFrame();
  }
  // The last step can take t below zero without drawing it, so zero is set explicitly.
  SetParticlesAlpha(particles, 0);
  if (!particles.empty() && particles[0]) particles[0]->Stop();
}

}  // namespace Korvel
