#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->transform_ = t.get();
  t->awoken_ = true;
  t->started_ = true;  // a transform has no lifecycle of its own
  transform_ = t.get();
  components_.reserve(4);
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go before the object so that their handles die first.
  while (components_.size() > 1) components_.pop_back();
  // Only the transform from the constructor is left; it goes last because the others hold pointers
  // to it.
  components_.clear();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->transform_ = transform_;
  components_.push_back(std::move(component));
  if (!activeInHierarchy_) return;
  Engine& engine = Engine::Current();
  c->awoken_ = true;
  c->Awake();
  // Awake may have switched the object off, or off and on again; in the second case RefreshActive
  // has already delivered OnEnable.
  if (c->enabled_ && activeInHierarchy_ && !c->destroyed_ && !c->enabledDelivered_) {
    c->enabledDelivered_ = true;
    c->OnEnable();
    if (c->enabledDelivered_) engine.QueueJoin(c);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!active && poolNote_) *poolNote_ = std::min(*poolNote_, poolPlace_);
  Transform* p = transform_->parent();
  bool parentActive = p ? p->gameObject().activeInHierarchy_ : !scene_->isBuilding();
  RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !building_ && !destroyQueued_;
  // An unchanged result also ends the walk: switching a child on under an inactive parent stops
  // here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = Engine::Current();
  if (now) {
    // Awake and OnEnable may add components; walk by index.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && activeInHierarchy_ && !c->enabledDelivered_) {
        c->enabledDelivered_ = true;
        c->OnEnable();
        if (c->enabledDelivered_) engine.QueueJoin(c);
      }
    }
  } else {
    if (hadProcesses_) engine.scheduler().StopAllOfObject(Id());
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->enabledDelivered_) {
        // Cleared before OnDisable runs, so a nested deactivation cannot deliver it twice.
        c->enabledDelivered_ = false;
        engine.Leave(c);
        c->OnDisable();
      }
    }
  }
  // The children see this object's state as it is after its own calls.
  if (transform_->children().empty()) return;
  // Copied because the callbacks may change the child list during the loop.
  std::vector<Transform*> kids = transform_->children();
  for (Transform* child : kids) child->gameObject().RefreshActive(activeInHierarchy_);
}

}  // namespace engine
