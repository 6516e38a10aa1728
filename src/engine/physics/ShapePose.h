#pragma once
// The world pose of a transform read once (position, rotation, lossy scale), for building
// collider volumes without walking the parent chain for every point.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

struct ShapePose {
  explicit ShapePose(const Transform& t) : position(t.position()), rotation(t.rotation()), scale(t.lossyScale()) {}

  Vec3 Point(const Vec3& local) const { return position + rotation * (local * scale); }
  float MaxScale() const { return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}); }

  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

}  // namespace engine
