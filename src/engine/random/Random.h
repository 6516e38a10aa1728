#pragma once
// Seedable random numbers, one generator per engine (xoshiro128**). Deterministic for a seed on
// every platform: no standard-library distributions are used.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x4b6f7276656cULL) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Float in [min, max], both ends included.
  float Range(float min, float max);
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();
  Vec2 InsideUnitCircle();
  Quat Rotation();

 private:
  uint32_t s_[4];
};

// The running engine's generator.
Random& Rand();

}  // namespace engine
