#pragma once
// The equal-power pan law shared by everything that places a mono sound between two speakers:
// `pan` from −1 (left) to 1 (right); in the middle each side gets 1/√2, so a sound keeps its
// loudness as it moves across.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

struct PanGains {
  float left = 0, right = 0;
};

inline PanGains EqualPowerPan(float pan) {
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace engine
