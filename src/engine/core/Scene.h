#pragma once
// Scene: owns its game objects. The engine keeps the active scene and the persistent scene
// (objects marked to survive scene changes); scenes are built by registered builders.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // A new object at the scene's root, or under parent (which may be in another scene: the
  // object then belongs to the parent's scene).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

  const std::vector<Transform*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }
  // The first object with this name, searching the trees in order; inactive ones included.
  GameObject* Find(const std::string& name) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  // While a scene is being built its objects stay asleep; they awake together when it ends.
  bool isBuilding() const { return building_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;

  void AddRoot(Transform* t) { roots_.push_back(t); }
  void RemoveRoot(Transform* t);
  std::unique_ptr<GameObject> Take(GameObject* object);
  void Put(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  bool building_ = false;
};

}  // namespace engine
