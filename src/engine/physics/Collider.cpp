#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider::~Collider() {
  // Normally gone already (OnDisable); this covers an engine torn down with the scene in it.
  if (listed_ && Engine::HasCurrent())
    if (auto* physics = Engine::Current().GetSystem<PhysicsSystem>()) physics->Forget(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return PhysicsSystem::Get().BodyOf(gameObject()); }

int Collider::layer() const { return gameObject().layer(); }

void Collider::OnEnable() { PhysicsSystem::Get().Add(*this); }
void Collider::OnDisable() { PhysicsSystem::Get().Remove(*this); }
void Collider::OnDestroy() { PhysicsSystem::Get().EndContacts(*this); }

}  // namespace engine
