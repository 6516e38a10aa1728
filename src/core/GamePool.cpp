/*
 * Turns four authored pool lists into maps keyed by name and answers lookups from them. Awake
 * claims the single instance, then fills the maps through Register. The Find overloads are picked
 * by the name's enum type and share FindIn. They return pointers into the maps, which stay valid
 * until Awake clears them or the component is destroyed.
 */
#include "core/GamePool.h"

#include "core/Singleton.h"
#include "engine/log/Log.h"

namespace Korvel {

engine::Ref<GamePool> GamePool::instance_;
const bool GamePool::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

namespace {
// Adds the authored pools in list order. A name given twice fails, and registration stops.
template <class Pool, class T>
bool Register(const std::vector<Pool>& authored, std::map<T, ObjectPool<T>>& pools, const char* kind) {
  for (const Pool& pool : authored) {
    if (!pools.emplace(pool._PoolName(), pool).second) {
      engine::log::Error("GamePool: the ", kind, " pool ", EnumName(pool._PoolName()),
                         " is listed twice; it and every pool after it are not registered");
      return false;
    }
  }
  return true;
}

template <class T>
ObjectPool<T>* FindIn(std::map<T, ObjectPool<T>>& pools, T name, const char* kind) {
  auto it = pools.find(name);
  if (it != pools.end()) return &it->second;
  // An unknown name is logged and gives null, so callers have to check the result.
  engine::log::Error("GamePool: no ", kind, " pool named ", EnumName(name));
  return nullptr;
}
}  // namespace

void GamePool::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  projectilePool.clear();
  vfxPool.clear();
  obstaclePool.clear();
  effectPool.clear();
  // The && chain stops at the first list that fails: a duplicate projectile name leaves the
  // obstacle and effect maps empty, while pools added before it stay registered.
  Register(vfxs, vfxPool, "vfx") && Register(projectiles, projectilePool, "projectile") &&
      Register(obstacles, obstaclePool, "obstacle") && Register(effects, effectPool, "effect");
}

ObjectPool<ProjectileName>* GamePool::Find(ProjectileName name) { return FindIn(projectilePool, name, "projectile"); }
ObjectPool<VFXName>* GamePool::Find(VFXName name) { return FindIn(vfxPool, name, "vfx"); }
ObjectPool<ObstacleName>* GamePool::Find(ObstacleName name) { return FindIn(obstaclePool, name, "obstacle"); }
ObjectPool<EffectName>* GamePool::Find(EffectName name) { return FindIn(effectPool, name, "effect"); }

}  // namespace Korvel
