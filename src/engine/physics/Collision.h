#pragma once
// What OnCollisionEnter/Exit tell the receiving side about the other side. The pointers are
// valid for the length of the call only (keep a Ref to hold on to anything).
#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other volume
  GameObject* gameObject = nullptr;  // the other volume's object
  Rigidbody* rigidbody = nullptr;    // the other volume's body, or null
  Collider* thisCollider = nullptr;  // the receiving side's own volume
  Vec3 point{0};                     // where they touch (the last known point for an exit)
  Vec3 normal{0, 1, 0};              // unit, from the other volume towards the receiving one
  Vec3 relativeVelocity{0};          // other body's velocity minus the receiving body's
};

}  // namespace engine
