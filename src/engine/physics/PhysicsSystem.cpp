#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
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

void PhysicsSystem::Add(Collider& c) {
  if (c.slot_ >= 0) return;
  if (c.order_ == 0) c.order_ = nextOrder_++;
  c.slot_ = int32_t(colliders_.size());
  colliders_.push_back(&c);
}

void PhysicsSystem::Remove(Collider& c) {
  if (c.slot_ >= 0) RemoveAt(colliders_, c);
}

void PhysicsSystem::Forget(Collider& c) {
  Remove(c);
  tracker_.Forget(c);
}

void PhysicsSystem::EndContacts(Collider& c) {
  Remove(c);
  tracker_.EndContactsOf(c);
}

void PhysicsSystem::Add(Rigidbody& b) {
  if (b.slot_ >= 0) return;
  b.slot_ = int32_t(bodies_.size());
  bodies_.push_back(&b);
  bodyByObject_.emplace(&b.gameObject(), &b);  // a second body on one object stays unused
  ++bodiesVersion_;
}

void PhysicsSystem::Remove(Rigidbody& b) {
  if (b.slot_ < 0) return;
  RemoveAt(bodies_, b);
  ++bodiesVersion_;
  auto it = bodyByObject_.find(&b.gameObject());
  if (it == bodyByObject_.end() || it->second != &b) return;
  bodyByObject_.erase(it);
  // Another body on the same object takes over (the first listed). The list is searched only
  // when the object has another body, so switching off many bodies stays cheap.
  bool another = false;
  for (const auto& c : b.gameObject().components())
    if (auto* r = dynamic_cast<const Rigidbody*>(c.get()); r && r != &b && r->slot_ >= 0) another = true;
  if (!another) return;
  for (Rigidbody* other : bodies_)
    if (&other->gameObject() == &b.gameObject()) {
      bodyByObject_.emplace(&other->gameObject(), other);
      break;
    }
}

Rigidbody* PhysicsSystem::BodyOf(const GameObject& object) const {
  if (bodyByObject_.empty()) return nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    auto it = bodyByObject_.find(&t->gameObject());
    if (it != bodyByObject_.end()) return it->second;
  }
  return nullptr;
}

// A volume's body as last found, while no body came or went and the volume's object kept its
// parent: exact when the body is on the object itself, or the object is a root (the only two
// cases kept; a body further up is looked for each time, since a parent may be moved).
Rigidbody* PhysicsSystem::BodyOfVolume(Collider& c) const {
  const Transform& t = c.transform();
  if (c.bodyVersion_ == bodiesVersion_ && c.bodyParent_ == t.parent()) return c.body_;
  Rigidbody* body = BodyOf(c.gameObject());
  const bool own = body && &body->gameObject() == &c.gameObject();
  c.bodyVersion_ = own || !t.parent() ? bodiesVersion_ : 0;
  c.bodyParent_ = t.parent();
  c.body_ = body;
  return body;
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
  tracker_.Update(std::move(now));
}

void PhysicsSystem::Integrate(float dt) {
  for (Rigidbody* b : bodies_) b->Integrate(dt, gravity);
}

void PhysicsSystem::Gather() {
  proxies_.clear();
  boxes_.clear();
  withBody_.clear();
  keys_.clear();
  proxies_.reserve(colliders_.size());
  boxes_.reserve(colliders_.size());
  withBody_.reserve(colliders_.size());
  keys_.reserve(colliders_.size());
  for (Collider* c : colliders_) {
    const Proxy& p =
        proxies_.emplace_back(Proxy{c, BodyOfVolume(*c), c->worldShape(), c->order_, c->layer(), c->isTrigger});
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
    if (a->order > b->order) std::swap(a, b);
    ShapeContact geometry;
    if (!Overlap(a->shape, b->shape, geometry)) continue;
    const Vec3 relative = (b->body ? b->body->velocity : Vec3(0)) - (a->body ? a->body->velocity : Vec3(0));
    if (!trigger) PushApart(*a, *b, geometry);
    found_.push_back(Contact{a->order, b->order, a->collider, b->collider, trigger, geometry, relative});
  }
  // In the volumes' registration order. The keys are unique, so sorting small records and
  // placing the contacts after gives the same order as sorting the contacts themselves.
  sortKeys_.clear();
  for (uint32_t k = 0; k < found_.size(); ++k) sortKeys_.push_back({found_[k].orderA, found_[k].orderB, k});
  std::sort(sortKeys_.begin(), sortKeys_.end());
  out.clear();
  out.reserve(found_.size());
  for (const SortKey& key : sortKeys_) out.push_back(found_[key.index]);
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
