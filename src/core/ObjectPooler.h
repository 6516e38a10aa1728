#pragma once
// Hands out pooled instances and places them. An instance goes back to its pool by being
// switched off; nothing is destroyed or removed.
#include "core/ObjectPool.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace Korvel {

class ObjectPooler {
 public:
  // The earliest free instance, or a new copy of the template (at its own pose, at the scene
  // root). The instance is switched on before it is returned, so its enable-time behaviour runs
  // before the caller places it. A null pool (a failed lookup) gives null and creates nothing.
  template <class T>
  static engine::GameObject* GetPooledObject(ObjectPool<T>* pool) {
    if (!pool) return nullptr;
    if (engine::GameObject* obj = pool->FirstFree()) {
      obj->SetActive(true);
      return obj;
    }
    engine::GameObject* obj = engine::Instantiate(pool->PoolTemplate());
    if (!obj) {
      engine::log::Error("ObjectPooler: the pool ", EnumName(pool->_PoolName()), " cannot make an instance");
      return nullptr;
    }
    pool->Add(*obj);
    obj->SetActive(true);
    return obj;
  }

  // Moves obj to spawn's world pose, then switches it on.
  static void SetPooledObject(engine::GameObject& obj, const engine::Transform& spawn);
  static void SetPooledObject(engine::GameObject& obj, const engine::Vec3& position, const engine::Quat& rotation);
};

}  // namespace Korvel
