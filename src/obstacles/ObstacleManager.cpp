/*
 * Keeps the shared list that obstacles join and leave, and clears the static instance when the
 * engine resets its classes.
 */
#include "obstacles/ObstacleManager.h"

#include "core/Singleton.h"
#include "engine/core/Engine.h"
#include "obstacles/Obstacle.h"

namespace Korvel {

engine::Ref<ObstacleManager> ObstacleManager::instance_;
const bool ObstacleManager::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void ObstacleManager::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  obstacles_.clear();
}

void ObstacleManager::RemoveObstacle(Obstacle* obstacle) {
  for (auto it = obstacles_.begin(); it != obstacles_.end(); ++it)
    if (it->Get() == obstacle) {
      // Erasing invalidates the iterator, so the search must end here.
      obstacles_.erase(it);
      return;
    }
}

}  // namespace Korvel
