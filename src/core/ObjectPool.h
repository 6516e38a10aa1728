#pragma once
// A named pool: a template and every instance made from it so far, in creation order. An instance
// is free while its object is switched off. The four pool kinds are keyed by their name lists.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/PoolNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace Korvel {

template <class T>
class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(T name, engine::Template tmpl) : poolName(name), poolTemplate(std::move(tmpl)) {}
  // A copy holds the same instances but cannot trust the note their switch-offs lower (that is
  // the original's), so it starts every search at the first.
  ObjectPool(const ObjectPool& other)
      : poolName(other.poolName), poolTemplate(other.poolTemplate), instances_(other.instances_) {
    Untrusted();
  }
  ObjectPool& operator=(const ObjectPool& other) {
    if (this == &other) return *this;
    poolName = other.poolName;
    poolTemplate = other.poolTemplate;
    instances_ = other.instances_;
    Untrusted();
    return *this;
  }
  ObjectPool(ObjectPool&&) = default;
  ObjectPool& operator=(ObjectPool&&) = default;

  T _PoolName() const { return poolName; }
  const engine::Template& PoolTemplate() const { return poolTemplate; }
  const std::vector<engine::Ref<engine::GameObject>>& Instances() const { return instances_; }
  // The earliest switched-off instance, or null. Instances switched off note their place (see
  // GameObject::SetPoolPlace), so the search starts at the lowest noted one: the instances
  // before it are all on (or gone).
  engine::GameObject* FirstFree() {
    const bool noted = trusted_ && lowestFree_;
    for (size_t i = noted ? *lowestFree_ : 0; i < instances_.size(); ++i) {
      engine::GameObject* obj = instances_[i].Get();
      if (obj && !obj->activeSelf()) {
        if (noted) *lowestFree_ = uint32_t(i);
        return obj;
      }
    }
    if (noted) *lowestFree_ = uint32_t(instances_.size());
    return nullptr;
  }
  void Add(engine::GameObject& instance) {
    instance.SetPoolPlace(lowestFree_, uint32_t(instances_.size()));
    instances_.emplace_back(instance);
  }

  // Authored.
  T poolName{};
  engine::Template poolTemplate;

 private:
  void Untrusted() {
    lowestFree_ = std::make_shared<uint32_t>(0);
    trusted_ = instances_.empty();
  }
  std::vector<engine::Ref<engine::GameObject>> instances_;
  std::shared_ptr<uint32_t> lowestFree_ = std::make_shared<uint32_t>(0);
  bool trusted_ = true;  // every instance notes its switch-off in lowestFree_
};

struct ProjectilePool : ObjectPool<ProjectileName> {
  using ObjectPool::ObjectPool;
};
struct VFXPool : ObjectPool<VFXName> {
  using ObjectPool::ObjectPool;
};
struct ObstaclePool : ObjectPool<ObstacleName> {
  using ObjectPool::ObjectPool;
};
struct EffectPool : ObjectPool<EffectName> {
  using ObjectPool::ObjectPool;
};

}  // namespace Korvel
