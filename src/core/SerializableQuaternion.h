#pragma once
// A storable rotation, convertible to and from the engine's quaternion.
#include <string>

#include "engine/math/Math.h"

namespace Korvel {

class SerializableQuaternion {
 public:
  float x = 0, y = 0, z = 0, w = 0;

  SerializableQuaternion() = default;
  SerializableQuaternion(float rX, float rY, float rZ, float rW) : x(rX), y(rY), z(rZ), w(rW) {}
  SerializableQuaternion(const engine::Quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}  // NOLINT: implicit by design
  operator engine::Quat() const { return engine::Quat(w, x, y, z); }

  // "[x, y, z, w]"
  std::string ToString() const;

  friend bool operator==(const SerializableQuaternion&, const SerializableQuaternion&) = default;
};

}  // namespace Korvel
