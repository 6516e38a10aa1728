/*
 * Owns a scene's game objects through objects_, while roots_ holds plain transform pointers that
 * name searches start from. Creation fills both lists.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
  // Children before parents is not required: objects only point at each other through the
  // transforms, which die with them. Drop the list in reverse creation order.
  roots_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& obj = *owned;
  objects_.push_back(std::move(owned));
  roots_.push_back(&obj.transform());
  if (parent) {
    obj.transform().SetParent(parent, false);
  } else {
    // Without a parent the scene decides: during building the object stays inactive, otherwise it
    // becomes active now, so components added later awake inside Attach.
    obj.RefreshActive(!building_);
  }
  return obj;
}

void Scene::RemoveRoot(Transform* t) { roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end()); }

// Passes ownership to the caller, or returns null if the object isn't here; roots_ is left as it
// was.
std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

GameObject* Scene::Find(const std::string& name) const {
  for (Transform* r : roots_) {
    if (r->gameObject().name() == name) return &r->gameObject();
    if (Transform* t = r->Find(name)) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
  // Walks objects_ rather than the roots, so inactive objects are found too.
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag() == tag && !o->IsDestroyQueued()) out.push_back(o.get());
  return out;
}

}  // namespace engine
