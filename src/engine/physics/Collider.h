#pragma once
// Collider: a volume of its object, on its object's layer and scaled with its lossy scale.
// A trigger volume reports OnTriggerEnter/Exit; a solid one reports OnCollisionEnter/Exit and
// is pushed apart from other solids. Only volumes that are enabled on an active object take
// part. The body it belongs to (attachedRigidbody) is the switched-on Rigidbody on its object
// or on the nearest parent that has one; a pair of volumes needs at least one body to report anything.
//
// When a volume stops taking part its contacts end:
//   - switched off (SetEnabled(false), or its object or a parent switched off): the exit calls
//     come with the next physics step, like any other exit (switched back on before that step,
//     and still overlapping, nothing is reported);
//   - destroyed: the exit calls come in the end-of-frame destroy pass, while it still exists.
// Exit (and enter) calls go only to components that are active and enabled at that moment, so
// the side that was switched off hears nothing; the other side always does.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;

  // The switched-on body on this object or the nearest parent with one; null for a static
  // volume (a body switched off leaves its volumes static).
  Rigidbody* attachedRigidbody() const;
  int layer() const;
  // The world-space volume as it stands now.
  virtual WorldShape worldShape() const = 0;
  Aabb bounds() const { return worldShape().Bounds(); }
  // The point of the volume nearest to p (p itself when inside).
  Vec3 ClosestPoint(const Vec3& p) const { return worldShape().ClosestPoint(p); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider() { wantsFrameCalls_ = false; }

 private:
  friend class PhysicsSystem;
  // Registration number: fixes the order contacts are reported in.
  uint64_t order_ = 0;
  bool listed_ = false;  // in the physics system's list: taking part
  int32_t place_ = -1;   // its place in that list, or -1 while it waits to go back in
};

}  // namespace engine
