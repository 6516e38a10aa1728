#pragma once
// Rigidbody: makes its object a moving body. Its pose is its Transform's world pose: each
// physics step (0.02 s of game time) moves the transform by the velocity and turns it by the
// angular velocity; moving the transform by hand moves the body. Nothing moves while game time
// stands still (time scale 0), since no step runs then.
//
// Per step, for a body that is not kinematic: forces added since the last step (and gravity
// if useGravity) change the velocity, then drag scales it by (1 - drag × dt), clamped to 0;
// angular velocity likewise with angularDrag. A kinematic body is never moved by the physics
// step nor pushed by solids; it still counts as a body for contacts.
// Rotational inertia is simplified to a unit sphere: torque / mass.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class ForceMode {
  Force,           // mass × distance / s², applied over the next step
  Acceleration,    // distance / s², applied over the next step, mass ignored
  Impulse,         // mass × distance / s, at once
  VelocityChange,  // distance / s, at once, mass ignored
};

class Rigidbody final : public Component {
 public:
  Rigidbody() { wantsFrameCalls_ = false; }
  ~Rigidbody() override;

  Vec3 velocity{0};
  Vec3 angularVelocity{0};  // radians per second, world axes
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool isKinematic = false;
  bool useGravity = false;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  Vec3 position() const;
  Quat rotation() const;
  void MovePosition(const Vec3& p);
  void MoveRotation(const Quat& q);

  // One step of dt seconds (called by the physics system).
  void Integrate(float dt, const Vec3& gravity);
  float inverseMass() const { return isKinematic || mass <= 0 ? 0.0f : 1.0f / mass; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  Vec3 pendingAcceleration_{0};
  Vec3 pendingAngularAcceleration_{0};
  Quat settledRotation_{0, 0, 0, 0};  // a rotation found unchanged by normalising (none yet)
  int32_t slot_ = -1;
};

}  // namespace engine
