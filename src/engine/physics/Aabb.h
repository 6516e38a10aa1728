/*
 * Holds a box as its two extreme corners, with tests and combinations done per axis.
 */
#pragma once
// Axis-aligned bounding box in world space.
#include "engine/math/Math.h"

namespace engine {

struct Aabb {
  Vec3 min{0};
  Vec3 max{0};

  bool Overlaps(const Aabb& o) const {
    // Boxes that merely touch count as overlapping, since the comparisons include equality.
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  Aabb Merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  Aabb Grown(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
};

}  // namespace engine
