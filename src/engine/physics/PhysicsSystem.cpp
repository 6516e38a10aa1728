#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Overlap left in place so resting solids keep touching (and keep their contact) between steps.
constexpr float kSlop = 0.001f;
constexpr float kCorrection = 0.8f;

// Casts: advance until the gap is this small; give up after this many advances.
constexpr float kCastTolerance = 1e-4f;
constexpr int kCastIterations = 100;
constexpr float kCastMaxDistance = 1e6f;

}  // namespace

template <class T>
void PhysicsSystem::RemoveAt(std::vector<T*>& list, T& item) {
  T* last = list.back();
  list[size_t(item.slot_)] = last;
  last->slot_ = item.slot_;
  list.pop_back();
  item.slot_ = -1;
}

PhysicsSystem* PhysicsSystem::last_ = nullptr;

PhysicsSystem::PhysicsSystem() : EngineSystem(SystemTurn::Physics) { meets_.fill(0xffffffffu); }

PhysicsSystem::~PhysicsSystem() {
  if (last_ == this) last_ = nullptr;
}

PhysicsSystem& PhysicsSystem::Get() {
  // Asked for on every contact call: the last answer is kept (it is cleared with its system, so
  // it never outlives it) to spare the engine's lookup by type.
  Engine& engine = Engine::Current();
  if (last_ && last_->engine_ == &engine) return *last_;
  PhysicsSystem* system = engine.GetSystem<PhysicsSystem>();
  if (!system) system = &engine.AddSystem(std::make_unique<PhysicsSystem>());
  system->engine_ = &engine;
  last_ = system;
  return *system;
}

// ---- membership --------------------------------------------------------------------------

// The list stays in registration order: a new volume goes at the end, one switched on again
// back to its place (at the next Tidy).
void PhysicsSystem::Add(Collider& c) {
  if (c.listed_) return;
  c.listed_ = true;
  if (c.order_ == 0) {
    c.order_ = nextOrder_++;
    c.place_ = int32_t(colliders_.size());
    colliders_.push_back(&c);
    return;
  }
  c.place_ = -1;
  returning_.push_back(&c);
}

void PhysicsSystem::Remove(Collider& c) {
  if (!c.listed_) return;
  c.listed_ = false;
  if (c.place_ >= 0) {
    assert(size_t(c.place_) < colliders_.size() && colliders_[size_t(c.place_)] == &c);
    colliders_[size_t(c.place_)] = nullptr;
    ++holes_;
  } else {
    auto it = std::find(returning_.begin(), returning_.end(), &c);
    assert(it != returning_.end());
    returning_.erase(it);
  }
  c.place_ = -1;
}

void PhysicsSystem::Tidy() const {
  if (holes_ == 0 && returning_.empty()) return;
  if (holes_ > 0) std::erase(colliders_, nullptr);
  holes_ = 0;
  if (!returning_.empty()) {
    auto byOrder = [](const Collider* x, const Collider* y) { return x->order_ < y->order_; };
    std::sort(returning_.begin(), returning_.end(), byOrder);
    const size_t kept = colliders_.size();
    colliders_.insert(colliders_.end(), returning_.begin(), returning_.end());
    std::inplace_merge(colliders_.begin(), colliders_.begin() + std::ptrdiff_t(kept), colliders_.end(), byOrder);
    returning_.clear();
  }
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->place_ = int32_t(i);
}

void PhysicsSystem::Forget(Collider& c) {
  Remove(c);
  tracker_.Forget(c);
}

void PhysicsSystem::EndContacts(Collider& c) {
  Remove(c);
  tracker_.EndContactsOf(*this, c);
}

void PhysicsSystem::Add(Rigidbody& b) {
  if (b.slot_ >= 0) return;
  b.slot_ = int32_t(bodies_.size());
  bodies_.push_back(&b);
  GameObject& object = b.gameObject();
  if (!object.physicsBody_) object.physicsBody_ = &b;  // a second body on one object stays unused
}

void PhysicsSystem::Remove(Rigidbody& b) {
  if (b.slot_ < 0) return;
  RemoveAt(bodies_, b);
  GameObject& object = b.gameObject();
  if (object.physicsBody_ != &b) return;
  object.physicsBody_ = nullptr;
  // Another body on the same object takes over (the first listed). The list is searched only
  // when the object has another body, so switching off many bodies stays cheap.
  bool another = false;
  for (const auto& c : object.components())
    if (auto* r = ComponentAs<Rigidbody>(c.get()); r && r != &b && r->slot_ >= 0) another = true;
  if (!another) return;
  for (Rigidbody* other : bodies_)
    if (&other->gameObject() == &object) {
      object.physicsBody_ = other;
      break;
    }
}

Rigidbody* PhysicsSystem::BodyUpTheParents(const GameObject& object) const {
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (Component* body = t->gameObject().physicsBody_) return static_cast<Rigidbody*>(body);
  return nullptr;
}

// ---- layers ------------------------------------------------------------------------------

bool PhysicsSystem::ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

void PhysicsSystem::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    log::Error("IgnoreLayerCollision: layers are numbered 0 to 31, not ", layer1, " and ", layer2);
    return;
  }
  auto set = [&](int a, int b) {
    if (ignore)
      meets_[size_t(a)] &= ~(1u << b);
    else
      meets_[size_t(a)] |= 1u << b;
  };
  set(layer1, layer2);
  set(layer2, layer1);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return !((meets_[size_t(layer1)] >> layer2) & 1u);
}

// ---- the step ----------------------------------------------------------------------------

void PhysicsSystem::FixedStep(float dt) {
  Integrate(dt);
  std::vector<Contact> now;
  FindContacts(now);
  tracker_.Update(*this, std::move(now));
}

void PhysicsSystem::Integrate(float dt) {
  for (Rigidbody* b : bodies_) b->Integrate(dt, gravity);
}

void PhysicsSystem::Gather() {
  proxies_.clear();
  boxes_.clear();
  withBody_.clear();
  keys_.clear();
  Tidy();
  proxies_.reserve(colliders_.size());
  boxes_.reserve(colliders_.size());
  withBody_.reserve(colliders_.size());
  keys_.reserve(colliders_.size());
  for (Collider* c : colliders_) {
    const Proxy& p =
        proxies_.emplace_back(Proxy{c, BodyOf(c->gameObject()), c->worldShape(), c->order_, c->layer(), c->isTrigger});
    boxes_.push_back(p.shape.Bounds());
    withBody_.push_back(p.body != nullptr);
    keys_.push_back(p.order);  // volumes change places in the list as others leave it
  }
}

void PhysicsSystem::FindContacts(std::vector<Contact>& out) {
  Gather();
  found_.clear();
  // Two volumes without a body never make a contact: the broad phase leaves such pairs out.
  for (const auto& [i, j] : broadPhase_.FindPairs(boxes_, withBody_, keys_)) {
    const Proxy* a = &proxies_[i];
    const Proxy* b = &proxies_[j];
    if (a->body == b->body) continue;  // two volumes of one body
    if (GetIgnoreLayerCollision(a->layer, b->layer)) continue;
    const bool trigger = a->trigger || b->trigger;
    if (!trigger && !((a->body && !a->body->isKinematic) || (b->body && !b->body->isKinematic))) continue;
    // A trigger contact tells only who touches whom: where and how fast is worked out for solids.
    if (trigger) {
      if (!Touching(a->shape, b->shape)) continue;
      found_.push_back(Contact{a->order, b->order, a->collider, b->collider, true, ShapeContact{}, Vec3(0)});
      continue;
    }
    ShapeContact geometry;
    if (!Overlap(a->shape, b->shape, geometry)) continue;
    const Vec3 relative = (b->body ? b->body->velocity : Vec3(0)) - (a->body ? a->body->velocity : Vec3(0));
    PushApart(*a, *b, geometry);
    found_.push_back(Contact{a->order, b->order, a->collider, b->collider, false, geometry, relative});
  }
  // The volumes were gathered in registration order and the pairs come sorted by index, so the
  // contacts are in the pairs' fixed order already.
  assert(std::is_sorted(found_.begin(), found_.end()));
  out.swap(found_);
  found_.clear();
}

void PhysicsSystem::PushApart(const Proxy& a, const Proxy& b, const ShapeContact& contact) {
  const float invA = a.body ? a.body->inverseMass() : 0.0f;
  const float invB = b.body ? b.body->inverseMass() : 0.0f;
  const float invSum = invA + invB;
  if (invSum <= 0) return;
  const Vec3& n = contact.normal;  // a towards b
  const Vec3 va = a.body ? a.body->velocity : Vec3(0);
  const Vec3 vb = b.body ? b.body->velocity : Vec3(0);
  const float closing = glm::dot(vb - va, n);
  if (closing < 0) {
    const float j = -closing / invSum;  // no bounce: they stop closing
    if (invA > 0) a.body->velocity -= n * (j * invA);
    if (invB > 0) b.body->velocity += n * (j * invB);
  }
  const float overlap = std::max(contact.depth - kSlop, 0.0f) * kCorrection / invSum;
  if (overlap <= 0) return;
  if (invA > 0) a.body->transform().SetPosition(a.body->transform().position() - n * (overlap * invA));
  if (invB > 0) b.body->transform().SetPosition(b.body->transform().position() + n * (overlap * invB));
}

// ---- queries -----------------------------------------------------------------------------

bool PhysicsSystem::Accepts(const Collider& c, int32_t layerMask, QueryTriggerInteraction triggers) const {
  if (!LayerMask{layerMask}.Contains(c.layer())) return false;
  if (!c.isTrigger) return true;
  if (triggers == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers;
  return triggers == QueryTriggerInteraction::Collide;
}

std::vector<RaycastHit> PhysicsSystem::BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                                                  const Quat& orientation, float maxDistance, int32_t layerMask,
                                                  QueryTriggerInteraction triggers) const {
  std::vector<RaycastHit> hits;
  const float length = glm::length(direction);
  if (length <= math::kEpsilon || !(maxDistance >= 0)) return hits;
  const Vec3 dir = direction / length;
  const float reach = std::min(maxDistance, kCastMaxDistance);
  const WorldShape start = WorldShape::Box(center, orientation, halfExtents);
  const Aabb swept = start.Bounds().Merged(start.Moved(dir * reach).Bounds());

  std::vector<std::pair<uint64_t, RaycastHit>> found;
  Tidy();
  for (Collider* c : colliders_) {
    if (!Accepts(*c, layerMask, triggers)) continue;
    const WorldShape target = c->worldShape();
    if (!swept.Overlaps(target.Bounds())) continue;
    // Conservative advancement: the gap never overstates the distance, so moving by it can
    // never jump past the volume.
    ShapeContact contact;
    float t = 0;
    float gap = Separation(start, target, contact);
    if (gap <= 0) {
      found.push_back({c->order_, RaycastHit{c, center, -dir, 0}});
      continue;
    }
    bool hit = false;
    for (int i = 0; i < kCastIterations; ++i) {
      if (glm::dot(contact.normal, dir) <= 0) break;  // moving away from the separating plane
      t += gap;
      if (t > reach) break;
      gap = Separation(start.Moved(dir * t), target, contact);
      if (gap < kCastTolerance) {
        hit = true;
        break;
      }
    }
    if (hit) found.push_back({c->order_, RaycastHit{c, contact.point, -contact.normal, t}});
  }
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
    return x.second.distance < y.second.distance || (x.second.distance == y.second.distance && x.first < y.first);
  });
  hits.reserve(found.size());
  for (auto& f : found) hits.push_back(f.second);
  return hits;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vec3& center, float radius, int32_t layerMask,
                                                    QueryTriggerInteraction triggers) const {
  const WorldShape sphere = WorldShape::Sphere(center, radius);
  const Aabb bounds = sphere.Bounds();
  std::vector<Collider*> out;
  Tidy();
  for (Collider* c : colliders_) {
    if (!Accepts(*c, layerMask, triggers)) continue;
    const WorldShape target = c->worldShape();
    ShapeContact contact;
    if (bounds.Overlaps(target.Bounds()) && Overlap(sphere, target, contact)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->order_ < y->order_; });
  return out;
}

}  // namespace engine
