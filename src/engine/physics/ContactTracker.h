#pragma once
// The set of touching volume pairs, kept from one physics step to the next. Each step hands in
// the pairs touching now; whatever ended is reported first (exit calls), then whatever began
// (enter calls), each in the pairs' fixed order: by the registration numbers of the two
// volumes. A pair that turns from trigger to solid (or back) ends and begins again.
//
// Each call goes to the active, enabled components of the volume's object, then to those of
// its body's object when the body sits on a parent; first to the lower-numbered volume's side,
// then to the other's.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsSystem;

struct Contact {
  uint64_t orderA = 0;  // orderA < orderB
  uint64_t orderB = 0;
  Ref<Collider> a;
  Ref<Collider> b;
  bool trigger = false;
  // Solid contacts only (a trigger contact leaves them at their defaults: its calls name the
  // other volume and nothing more).
  ShapeContact geometry;     // normal from a towards b
  Vec3 relativeVelocity{0};  // b's body velocity minus a's, before the solids were pushed apart

  bool SameKey(const Contact& o) const { return orderA == o.orderA && orderB == o.orderB; }
  bool operator<(const Contact& o) const { return orderA < o.orderA || (orderA == o.orderA && orderB < o.orderB); }
};

class ContactTracker {
 public:
  // now must be sorted (operator<) without duplicates.
  void Update(const PhysicsSystem& physics, std::vector<Contact> now);
  // Ends, with exit calls, every pair the volume is in (it is being destroyed).
  void EndContactsOf(const PhysicsSystem& physics, const Collider& collider);
  // Drops the volume's pairs without any call (engine teardown).
  void Forget(const Collider& collider);

  const std::vector<Contact>& contacts() const { return contacts_; }

 private:
  static void Deliver(const PhysicsSystem& physics, const Contact& contact, bool enter);
  std::vector<Contact> contacts_;
};

}  // namespace engine
