#pragma once
// Shared pieces of the physics tests: a component that writes every contact call into a
// journal, and builders for objects with volumes and bodies.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

struct Journal {
  std::vector<std::string> lines;
  std::vector<Collision> collisions;
  void Clear() {
    lines.clear();
    collisions.clear();
  }
};

// Notes "<who> <call> <other object>" for every contact call.
class ContactRecorder : public Component {
 public:
  ContactRecorder(Journal& journal, std::string who) : journal_(journal), who_(std::move(who)) {
    wantsFrameCalls_ = false;
  }
  void OnTriggerEnter(Collider& other) override { Note("trigger-enter", other); }
  void OnTriggerExit(Collider& other) override { Note("trigger-exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Note("collision-enter", *c.collider);
    journal_.collisions.push_back(c);
  }
  void OnCollisionExit(const Collision& c) override { Note("collision-exit", *c.collider); }

 private:
  void Note(const char* what, Collider& other) {
    journal_.lines.push_back(who_ + " " + what + " " + other.gameObject().name());
  }
  Journal& journal_;
  std::string who_;
};

enum class Body { None, Dynamic, Kinematic };

inline Rigidbody* AddBody(GameObject& o, Body body) {
  if (body == Body::None) return nullptr;
  auto& rb = o.AddComponent<Rigidbody>();
  rb.isKinematic = body == Body::Kinematic;
  return &rb;
}

// An object at `at` with a volume of type C (set up by shape), a body of the given kind and a
// ContactRecorder named after the object.
template <class C, class Shape>
GameObject& WithVolume(Journal& j, const std::string& name, Vec3 at, bool trigger, Body body, Shape shape) {
  GameObject& o = Engine::Current().CreateGameObject(name);
  o.transform().SetPosition(at);
  auto& c = o.AddComponent<C>();
  shape(c);
  c.isTrigger = trigger;
  AddBody(o, body);
  o.AddComponent<ContactRecorder>(j, name);
  return o;
}

inline GameObject& Sphere(Journal& j, const std::string& name, Vec3 at, float radius, bool trigger, Body body) {
  return WithVolume<SphereCollider>(j, name, at, trigger, body, [&](SphereCollider& c) { c.radius = radius; });
}

inline GameObject& Box(Journal& j, const std::string& name, Vec3 at, Vec3 size, bool trigger, Body body) {
  return WithVolume<BoxCollider>(j, name, at, trigger, body, [&](BoxCollider& c) { c.size = size; });
}

// Runs frames of exactly one physics step each.
inline void Steps(int n) {
  for (int i = 0; i < n; ++i) Engine::Current().Frame(0.02f);
}

}  // namespace physics_test
