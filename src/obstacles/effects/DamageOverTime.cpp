#include "obstacles/effects/DamageOverTime.h"

#include <algorithm>

#include "combat/Health.h"
#include "engine/time/Time.h"

namespace Korvel::DamageOverTime {

engine::Process Run(engine::Ref<Health> target, float duration, float damagePerFrame) {
  float left = duration;
  while (left > 0) {
    // The contact that starts a burn comes inside a physics step, whose time is the step's, not
    // the frame's: the first damage waits for the next frame.
    co_await engine::NextFrame();
    Health* health = target.Get();
    if (!health) co_return;
    const float step = std::min(engine::GameTime().deltaTime, left);
    if (step <= 0) continue;  // game time stands still (paused)
    left -= step;
    health->TakeDamage(DamageFor(damagePerFrame, step));
  }
}

}  // namespace Korvel::DamageOverTime
