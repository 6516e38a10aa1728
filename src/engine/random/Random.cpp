/*
 * Produces random integers, floats, directions and rotations from four words of state. Each draw
 * goes through NextU32, which advances that state, so the sequence depends on the seed and on the
 * order of calls.
 */
#include "engine/random/Random.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t a = SplitMix(seed), b = SplitMix(seed);
  s_[0] = uint32_t(a);
  s_[1] = uint32_t(a >> 32);
  s_[2] = uint32_t(b);
  s_[3] = uint32_t(b >> 32);
  // An all-zero state would only ever produce zeros.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

// 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
float Random::Value() { return float(NextU32() >> 8) / float((1u << 24) - 1); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widening first keeps the difference from overflowing, even from the lowest int to the highest.
  uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  // Scales 32 random bits to the span by taking the high half of the product: for Range(0, 10), a
  // draw of 2^31 gives 5.
  return int(int64_t(min) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec3 Random::InsideUnitSphere() {
  // Points of the cube outside the sphere are drawn again, which keeps the density even; about 52%
  // pass.
  for (;;) {
    Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    Vec3 p = InsideUnitSphere();
    float l = glm::length(p);
    // A tiny vector has no reliable direction to normalise, so it is drawn again.
    if (l > 1e-4f) return p / l;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Quat Random::Rotation() {
  // Shoemake's uniform rotation.
  float u1 = Value(), u2 = Value() * 2 * math::kPi, u3 = Value() * 2 * math::kPi;
  float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return glm::normalize(Quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

Random& Rand() { return Engine::Current().random(); }

}  // namespace engine
