#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"

namespace engine {

// Ticks the live entries (those added during the walk wait for the next frame), then drops the
// destroyed and disabled ones; a dropped component adds itself again when next enabled.
template <class T>
void AnimationSystem::Advance(std::vector<Ref<T>>& list) {
  const Time& time = GameTime();
  size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    T* c = list[i].Get();
    if (c && c->isActiveAndEnabled()) c->Tick(c->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const Ref<T>& r) {
                              T* c = r.Get();
                              if (c && c->isActiveAndEnabled()) return false;
                              if (c) c->listed_ = false;
                              return true;
                            }),
             list.end());
}

AnimationSystem& AnimationSystem::Get() {
  Engine& e = Engine::Current();
  if (auto* s = e.GetSystem<AnimationSystem>()) return *s;
  return e.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Add(Animator& animator) {
  if (animator.listed_) return;
  animator.listed_ = true;
  animators_.emplace_back(animator);
}

void AnimationSystem::Add(TimelinePlayer& player) {
  if (player.listed_) return;
  player.listed_ = true;
  timelines_.emplace_back(player);
}

void AnimationSystem::AfterUpdate(float) {
  Advance(animators_);
  Advance(timelines_);
}

}  // namespace engine
