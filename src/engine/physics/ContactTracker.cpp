#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool Involves(const Contact& c, const Collider& collider) { return c.a.Get() == &collider || c.b.Get() == &collider; }

// Calls f on every active, enabled component that hears about contacts of this volume.
template <class F>
void ForEachReceiver(const PhysicsSystem& physics, Collider& collider, F&& f) {
  GameObject& own = collider.gameObject();
  Rigidbody* body = physics.BodyOf(own);  // collider.attachedRigidbody(), without finding the system
  GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
  for (GameObject* object : {&own, bodyObject}) {
    if (!object) continue;
    // Indexed: a call may add components.
    for (size_t i = 0; i < object->components().size(); ++i) {
      Component* c = object->components()[i].get();
      if (c->isActiveAndEnabled()) f(*c);
    }
  }
}

Collision Describe(Collider& self, Collider& other, const Contact& contact, bool selfIsA) {
  Collision c;
  c.collider = &other;
  c.gameObject = &other.gameObject();
  c.rigidbody = other.attachedRigidbody();
  c.thisCollider = &self;
  c.point = contact.geometry.point;
  c.normal = selfIsA ? -contact.geometry.normal : contact.geometry.normal;
  c.relativeVelocity = selfIsA ? contact.relativeVelocity : -contact.relativeVelocity;
  return c;
}

void DeliverToSide(const PhysicsSystem& physics, Collider& self, Collider& other, const Contact& contact, bool selfIsA,
                   bool enter) {
  if (contact.trigger) {
    ForEachReceiver(physics, self, [&](Component& c) {
      if (enter)
        c.OnTriggerEnter(other);
      else
        c.OnTriggerExit(other);
    });
    return;
  }
  const Collision collision = Describe(self, other, contact, selfIsA);
  ForEachReceiver(physics, self, [&](Component& c) {
    if (enter)
      c.OnCollisionEnter(collision);
    else
      c.OnCollisionExit(collision);
  });
}

}  // namespace

void ContactTracker::Deliver(const PhysicsSystem& physics, const Contact& contact, bool enter) {
  // Volumes live until the end-of-frame destroy pass; one that is gone already (never woke)
  // has nobody to tell.
  Collider* a = contact.a.Get();
  Collider* b = contact.b.Get();
  if (!a || !b) return;
  DeliverToSide(physics, *a, *b, contact, true, enter);
  // Destroys wait for the end of the frame, so the first side's calls cannot take b away.
  DeliverToSide(physics, *b, *a, contact, false, enter);
}

void ContactTracker::Update(const PhysicsSystem& physics, std::vector<Contact> now) {
  std::vector<const Contact*> ended, begun;
  std::vector<Contact> previous = std::move(contacts_);
  contacts_ = std::move(now);
  size_t i = 0, j = 0;
  while (i < previous.size() || j < contacts_.size()) {
    if (j == contacts_.size() || (i < previous.size() && previous[i] < contacts_[j])) {
      ended.push_back(&previous[i++]);
    } else if (i == previous.size() || contacts_[j] < previous[i]) {
      begun.push_back(&contacts_[j++]);
    } else {
      if (previous[i].trigger != contacts_[j].trigger) {
        ended.push_back(&previous[i]);
        begun.push_back(&contacts_[j]);
      }
      ++i;
      ++j;
    }
  }
  // The ended pairs are read from the last step's list, which only this call holds; the begun
  // ones are copied out of the kept list first: a call may not change it, but keep it out of
  // harm's way.
  std::vector<Contact> enters;
  enters.reserve(begun.size());
  for (const Contact* c : begun) enters.push_back(*c);
  for (const Contact* c : ended) Deliver(physics, *c, false);
  for (const Contact& c : enters) Deliver(physics, c, true);
}

void ContactTracker::EndContactsOf(const PhysicsSystem& physics, const Collider& collider) {
  std::vector<Contact> ending;
  for (const Contact& c : contacts_)
    if (Involves(c, collider)) ending.push_back(c);
  if (ending.empty()) return;
  std::erase_if(contacts_, [&](const Contact& c) { return Involves(c, collider); });
  for (const Contact& c : ending) Deliver(physics, c, false);
}

void ContactTracker::Forget(const Collider& collider) {
  std::erase_if(contacts_, [&](const Contact& c) { return Involves(c, collider); });
}

}  // namespace engine
