#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/ShapePose.h"

namespace engine {
namespace {

// What a force of this mode does to the velocity: an acceleration to apply over the step, or
// a change at once.
void Apply(const Vec3& amount, ForceMode mode, float mass, Vec3& pendingAcceleration, Vec3& velocity) {
  const float invMass = mass > 0 ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::Force: pendingAcceleration += amount * invMass; break;
    case ForceMode::Acceleration: pendingAcceleration += amount; break;
    case ForceMode::Impulse: velocity += amount * invMass; break;
    case ForceMode::VelocityChange: velocity += amount; break;
  }
}

float DragFactor(float drag, float dt) { return math::Clamp01(1.0f - drag * dt); }

}  // namespace

Rigidbody::~Rigidbody() {
  if (slot_ >= 0 && Engine::HasCurrent())
    if (auto* physics = Engine::Current().GetSystem<PhysicsSystem>()) physics->Remove(*this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (isKinematic) return;
  Apply(force, mode, mass, pendingAcceleration_, velocity);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (isKinematic) return;
  Apply(torque, mode, mass, pendingAngularAcceleration_, angularVelocity);
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::MovePosition(const Vec3& p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(const Quat& q) { transform().SetRotation(q); }

void Rigidbody::Integrate(float dt, const Vec3& gravity) {
  if (isKinematic) {
    pendingAcceleration_ = pendingAngularAcceleration_ = Vec3(0);
    return;
  }
  velocity += (pendingAcceleration_ + (useGravity ? gravity : Vec3(0))) * dt;
  angularVelocity += pendingAngularAcceleration_ * dt;
  pendingAcceleration_ = pendingAngularAcceleration_ = Vec3(0);
  // A factor of exactly 1 (no drag) changes nothing; skipped, as most bodies have none.
  if (const float f = DragFactor(drag, dt); f != 1) velocity *= f;
  if (const float f = DragFactor(angularDrag, dt); f != 1) angularVelocity *= f;

  const bool moves = velocity != Vec3(0);
  const float spin = glm::length(angularVelocity);
  if (!moves && spin <= 0) return;
  Transform& t = transform();
  const bool root = t.parent() == nullptr;  // then the world pose is the local one, read directly
  Vec3 p = root ? t.localPosition() : t.position();
  Quat q = root ? t.localRotation() : t.rotation();
  if (moves) p += velocity * dt;
  if (spin > 0) q = glm::normalize(glm::angleAxis(spin * dt, angularVelocity / spin) * q);
  // A root that does not turn keeps a rotation that normalising leaves bit for bit as it is
  // (most do; some alternate between two values): then only its position needs setting.
  if (root && spin <= 0 && SameBits(q, settledRotation_)) {
    t.SetPosition(p);
    return;
  }
  t.SetPositionAndRotation(p, q);
  if (root && spin <= 0 && SameBits(t.localRotation(), q)) settledRotation_ = q;
}

void Rigidbody::OnEnable() { PhysicsSystem::Get().Add(*this); }
void Rigidbody::OnDisable() { PhysicsSystem::Get().Remove(*this); }

}  // namespace engine
