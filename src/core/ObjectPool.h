#pragma once
// A named pool: a template and every instance made from it so far, in creation order. An instance
// is free while its object is switched off. The four pool kinds are keyed by their name lists.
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

  T _PoolName() const { return poolName; }
  const engine::Template& PoolTemplate() const { return poolTemplate; }
  std::vector<engine::Ref<engine::GameObject>>& Instances() { return instances_; }
  const std::vector<engine::Ref<engine::GameObject>>& Instances() const { return instances_; }

  // Authored.
  T poolName{};
  engine::Template poolTemplate;

 private:
  std::vector<engine::Ref<engine::GameObject>> instances_;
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
