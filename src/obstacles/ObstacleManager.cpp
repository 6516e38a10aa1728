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
  // By handle: a live obstacle's handle names it alone, and comparing handles spares resolving
  // every one on the way.
  const engine::ObjectId id = obstacle ? obstacle->Id() : engine::ObjectId{};
  for (auto it = obstacles_.begin(); it != obstacles_.end(); ++it)
    if (obstacle ? it->Id() == id : it->Get() == nullptr) {
      obstacles_.erase(it);
      return;
    }
}

}  // namespace Korvel
