#pragma once
// A storable 3-vector, convertible to and from the engine's.
#include <string>

#include "engine/math/Math.h"

namespace Korvel {

class SerializableVector3 {
 public:
  float x = 0, y = 0, z = 0;

  SerializableVector3() = default;
  SerializableVector3(float rX, float rY, float rZ) : x(rX), y(rY), z(rZ) {}
  SerializableVector3(const engine::Vec3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit by design
  operator engine::Vec3() const { return {x, y, z}; }

  // "[x, y, z]"
  std::string ToString() const;

  friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};

}  // namespace Korvel
