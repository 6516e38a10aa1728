/*
 * Walks a list of emitters each frame, advancing the active ones, then drops the inactive and
 * destroyed ones. Each emitter's listed_ flag mirrors its place in the list, so both OnEnable and
 * PlaySelf may call Add without a second entry.
 */
#include "engine/render/ParticleSystemUpdater.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"

namespace engine {

ParticleSystemUpdater& ParticleSystemUpdater::Get() {
  Engine& e = Engine::Current();
  if (auto* s = e.GetSystem<ParticleSystemUpdater>()) return *s;
  return e.AddSystem(std::make_unique<ParticleSystemUpdater>());
}

void ParticleSystemUpdater::Add(ParticleSystem& system) {
  if (system.listed_) return;
  system.listed_ = true;
  systems_.emplace_back(system);
}

void ParticleSystemUpdater::AfterUpdate(float) {
  const Time& time = GameTime();
  // Emitters enabled during the walk wait for the next frame.
  size_t count = systems_.size();
  // Indexed rather than iterated, because an Add during Advance can reallocate systems_.
  for (size_t i = 0; i < count; ++i) {
    ParticleSystem* ps = systems_[i].Get();
    if (ps && ps->isActiveAndEnabled()) ps->Advance(ps->main.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                [](const Ref<ParticleSystem>& r) {
                                  ParticleSystem* ps = r.Get();
                                  if (ps && ps->isActiveAndEnabled()) return false;
                                  // Without this reset, Add would ignore the emitter when it is
                                  // enabled again. One switched off and back on before this sweep
                                  // keeps its place.
                                  if (ps) ps->listed_ = false;
                                  return true;
                                }),
                 systems_.end());
}

std::vector<ParticleSystem*> ParticleSystemUpdater::Emitters() const {
  std::vector<ParticleSystem*> out;
  for (auto& r : systems_)
    if (ParticleSystem* ps = r.Get(); ps && ps->isActiveAndEnabled()) out.push_back(ps);
  return out;
}

}  // namespace engine
