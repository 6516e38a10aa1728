#pragma once
// A collider's volume placed in the world: a box (centre, three unit axes, half extents), or a
// "rounded" shape given as a segment p0..p1 swept by a radius (a sphere when p0 == p1, else a
// capsule). The narrow phase and the casts work on these, never on components.
#include <array>

#include "engine/math/Math.h"
#include "engine/physics/Aabb.h"

namespace engine {

struct WorldShape {
  enum class Kind { Box, Rounded };
  Kind kind = Kind::Rounded;
  // Box
  Vec3 center{0};
  std::array<Vec3, 3> axes{math::kRight, math::kUp, math::kForward};
  Vec3 halfExtents{0};
  // Rounded
  Vec3 p0{0};
  Vec3 p1{0};
  float radius = 0;

  static WorldShape Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
  static WorldShape Sphere(const Vec3& center, float radius);
  static WorldShape Capsule(const Vec3& p0, const Vec3& p1, float radius);

  Aabb Bounds() const;
  // The point of the shape nearest to p (p itself when inside).
  Vec3 ClosestPoint(const Vec3& p) const;
  // Copy moved by delta.
  WorldShape Moved(const Vec3& delta) const;
};

// Where two shapes touch. normal points from a towards b; depth > 0 means overlap.
struct ShapeContact {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  float depth = 0;
};

// Gap between two shapes along their best separating direction: > 0 apart (a lower bound of
// their true distance, so a cast may advance by it without tunnelling), <= 0 touching or
// overlapping (then -value is the penetration depth). Fills contact either way.
float Separation(const WorldShape& a, const WorldShape& b, ShapeContact& contact);

inline bool Overlap(const WorldShape& a, const WorldShape& b, ShapeContact& contact) {
  return Separation(a, b, contact) <= 0;
}

// The same answer as Overlap, without working out where they touch (for trigger volumes, whose
// contacts carry no geometry).
bool Touching(const WorldShape& a, const WorldShape& b);

}  // namespace engine
