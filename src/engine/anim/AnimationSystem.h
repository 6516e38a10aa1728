#pragma once
// AnimationSystem: advances every enabled Animator and TimelinePlayer once a frame, after Update
// and the processes (the engine's AfterUpdate turn), in the order they were first enabled.
// Components add themselves when enabled; the system is created on first use.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class TimelinePlayer;

class AnimationSystem : public EngineSystem {
 public:
  AnimationSystem() : EngineSystem(SystemTurn::Animation) {}
  // The current engine's system, added to it the first time it is asked for.
  static AnimationSystem& Get();

  void Add(Animator& animator);
  void Add(TimelinePlayer& player);
  void AfterUpdate(float dt) override;

  size_t animatorCount() const { return animators_.size(); }

 private:
  template <class T>
  static void Advance(std::vector<Ref<T>>& list);

  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<TimelinePlayer>> timelines_;
};

}  // namespace engine
