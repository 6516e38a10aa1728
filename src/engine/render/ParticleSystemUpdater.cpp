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
  // One pass: each emitter still switched on advances and keeps its place, the others leave
  // the list. Advancing runs no game code, so no emitter is switched on or off meanwhile; one
  // added by some other hand during the walk waits for the next frame.
  const size_t count = systems_.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    ParticleSystem* ps = systems_[i].Get();
    if (!ps || !ps->isActiveAndEnabled()) {
      if (ps) ps->listed_ = false;
      continue;
    }
    ps->Advance(ps->main.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    if (kept != i) systems_[kept] = systems_[i];
    ++kept;
  }
  systems_.erase(systems_.begin() + std::ptrdiff_t(kept), systems_.begin() + std::ptrdiff_t(count));
  // Any added during the walk stay at the end, as they came (the next frame decides on them).
}

std::vector<ParticleSystem*> ParticleSystemUpdater::Emitters() const {
  std::vector<ParticleSystem*> out;
  for (auto& r : systems_)
    if (ParticleSystem* ps = r.Get(); ps && ps->isActiveAndEnabled()) out.push_back(ps);
  return out;
}

}  // namespace engine
