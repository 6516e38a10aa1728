/*
 * Claims the scene's single instance, indexes the obstacle catalog by name and answers rotation
 * lookups from that index.
 */
#include "core/EntityManager.h"

#include "core/CatalogLookup.h"
#include "core/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace Korvel {

engine::Ref<EntityManager> EntityManager::instance_;
const bool EntityManager::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void EntityManager::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  // The index holds pointers into the catalog's own vector, so it relies on obstaclesData staying
  // alive and unchanged. Without a catalog it stays empty, and each rotation lookup logs an error
  // and gives NoRandom.
  if (obstaclesData)
    BuildCatalogLookup(
        obstaclesData->obstacleDatas, [](auto& r) { return r.obstacleName; }, obstacleDatas_, "ObstaclesData");
}

engine::GameObject* EntityManager::PlayerInstance() { return engine::Instantiate(playerTemplate); }

ObstaclesData::RotationType EntityManager::GetObstacleRotationType(ObstacleName name) const {
  auto it = obstacleDatas_.find(name);
  if (it != obstacleDatas_.end()) return it->second->rotationType;
  engine::log::Error("ObstaclesData has no entry for ", EnumName(name), "; it spawns without rotation");
  return ObstaclesData::RotationType::NoRandom;
}

}  // namespace Korvel
