#pragma once
// One hit of a cast: the volume hit, the point and surface normal there, and how far along the
// cast it was (0 for a volume the cast starts inside; then point is the cast's start).
#include "engine/math/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
};

// Whether casts and overlaps see trigger volumes.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
