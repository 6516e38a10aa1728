#pragma once
// The physics of one engine. Each fixed step (0.02 s of game time, after FixedUpdate):
//   1. bodies move (Rigidbody::Integrate), in the order they were switched on;
//   2. the volumes taking part are gathered; sort-and-sweep finds candidate pairs; a pair
//      counts when the layer matrix lets its layers meet, at least one side has a body, the two
//      sides are not the same body, and the volumes touch. A pair with a trigger volume is a
//      trigger contact (any body will do); two solids make a collision contact only when one
//      of the bodies is not kinematic;
//   3. solid pairs are pushed apart: an impulse along the contact normal stops them closing
//      and the overlap is taken out of their positions, shared by inverse mass (kinematic and
//      static sides do not move);
//   4. the contact set is compared with the last step's and the calls are made (ContactTracker).
// The system joins the engine the first time a volume, a body or a query needs it.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsSystem final : public EngineSystem {
 public:
  // The current engine's physics, added to it on first use.
  static PhysicsSystem& Get();

  Vec3 gravity{0, -9.81f, 0};
  // What QueryTriggerInteraction::UseGlobal means.
  bool queriesHitTriggers = true;

  void FixedStep(float dt) override;

  // ---- layer matrix (every pair of layers meets until told otherwise) ----
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  // ---- queries, on the volumes as they stand now ----
  // Every volume the box meets when swept from center along direction (any length; it is
  // normalised) over maxDistance, nearest first (ties in registration order).
  std::vector<RaycastHit> BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                                     const Quat& orientation, float maxDistance, int32_t layerMask,
                                     QueryTriggerInteraction triggers) const;
  // Volumes touching the sphere, in registration order.
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int32_t layerMask,
                                       QueryTriggerInteraction triggers) const;

  // The switched-on body on this object or its nearest parent with one, or null.
  Rigidbody* BodyOf(const GameObject& object) const {
    if (object.physicsBody_) return static_cast<Rigidbody*>(object.physicsBody_);
    return bodies_.empty() ? nullptr : BodyUpTheParents(object);
  }

  const std::vector<Contact>& contacts() const { return tracker_.contacts(); }
  size_t colliderCount() const { return colliders_.size() - holes_ + returning_.size(); }
  size_t bodyCount() const { return bodies_.size(); }

  // ---- membership (called by the components) ----
  void Add(Collider& c);
  void Remove(Collider& c);
  void Forget(Collider& c);
  void EndContacts(Collider& c);
  void Add(Rigidbody& b);
  void Remove(Rigidbody& b);

 private:
  struct Proxy {
    Collider* collider;
    Rigidbody* body;
    WorldShape shape;
    uint64_t order;
    int layer;
    bool trigger;
  };
  Rigidbody* BodyUpTheParents(const GameObject& object) const;
  void Integrate(float dt);
  void Gather();
  void FindContacts(std::vector<Contact>& out);
  void PushApart(const Proxy& a, const Proxy& b, const ShapeContact& contact);
  bool Accepts(const Collider& c, int32_t layerMask, QueryTriggerInteraction triggers) const;
  static bool ValidLayer(int layer);
  template <class T>
  static void RemoveAt(std::vector<T*>& list, T& item);

  // The volumes taking part, in registration order. A volume switched off leaves a hole (null)
  // and one switched on again waits in returning_; Tidy closes the holes and merges the
  // returning ones in before the list is read, so pools switching many volumes on and off in a
  // frame cost one pass over the list a step rather than one move of it per switch.
  void Tidy() const;
  mutable std::vector<Collider*> colliders_;
  mutable std::vector<Collider*> returning_;
  mutable size_t holes_ = 0;
  std::vector<Rigidbody*> bodies_;
  uint64_t nextOrder_ = 1;
  std::array<uint32_t, 32> meets_;  // bit j of meets_[i]: layers i and j collide
  BroadPhase broadPhase_;
  ContactTracker tracker_;
  std::vector<Proxy> proxies_;
  std::vector<Aabb> boxes_;
  std::vector<uint8_t> withBody_;
  std::vector<uint64_t> keys_;
  std::vector<Contact> found_;

  Engine* engine_ = nullptr;    // the engine this system belongs to, once Get has seen it
  static PhysicsSystem* last_;  // the system Get answered last (null once it is destroyed)

 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
};

}  // namespace engine
