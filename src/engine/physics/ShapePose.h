#pragma once
// The world pose of a transform read once (position, rotation, lossy scale), for building
// collider volumes without walking the parent chain for every point.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Transform.h"

namespace engine {

struct ShapePose {
  // A root's world pose is its local one (read directly: the world accessors are calls).
  explicit ShapePose(const Transform& t)
      : position(t.parent() ? t.position() : t.localPosition()),
        rotation(t.parent() ? t.rotation() : t.localRotation()),
        scale(t.parent() ? t.lossyScale() : t.localScale()) {}

  Vec3 Point(const Vec3& local) const { return position + Offset(local); }
  // The point's offset from the object's position.
  Vec3 Offset(const Vec3& local) const { return rotation * (local * scale); }
  float MaxScale() const { return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}); }

  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// Whether two values are the same bit for bit (unlike ==, -0 and 0 differ and NaN equals
// itself): a cache keyed on them gives exactly what computing anew would.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
