#include "combat/ScreenShake.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "services/AudioSettings.h"

namespace Korvel {

void ScreenShake::Kick(float strength) {
  ScreenShake* shake = Instance();
  if (!shake || !shake->isActiveAndEnabled() || AudioSettings::Current().reducedMotion) return;
  shake->strength_ = std::min(1.0f, shake->strength_ + std::max(0.0f, strength));
}

void ScreenShake::Start() { rest_ = transform().localPosition(); }

void ScreenShake::LateUpdate() {
  if (strength_ <= 0) return;
  const float dt = engine::GameTime().deltaTime;
  time_ += dt;
  strength_ = std::max(0.0f, strength_ - decay * dt);
  // Two sines of unrelated frequencies per axis: a jitter that never repeats visibly, without
  // drawing from the game's random numbers (which would move the waves' seeds).
  const float a = maxOffset * strength_ * strength_;
  const float x = std::sin(time_ * 71.0f) * 0.6f + std::sin(time_ * 113.0f) * 0.4f;
  const float z = std::sin(time_ * 89.0f + 1.3f) * 0.6f + std::sin(time_ * 131.0f + 0.4f) * 0.4f;
  transform().SetLocalPosition(rest_ + engine::Vec3(x, 0, z) * a);
}

void ScreenShake::OnDisable() {
  strength_ = 0;
  transform().SetLocalPosition(rest_);
}

}  // namespace Korvel
