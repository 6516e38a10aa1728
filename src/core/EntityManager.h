#pragma once
// Game-scene registry: creates the player's ship and answers the obstacle rotation lookups of the
// wave controller from its own copy of the obstacle catalog's keys.
#include <map>
#include <memory>

#include "core/ObstaclesData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

namespace Korvel {

class EntityManager : public engine::Component {
 public:
  EntityManager() { wantsFrameCalls_ = false; }
  static EntityManager* instance() { return instance_.Get(); }

  // Authored.
  engine::Template playerTemplate;  // its root carries the ship's PlayerController
  std::shared_ptr<const ObstaclesData> obstaclesData;

  // A new ship from playerTemplate at the template's own pose, at the scene root. Returns the
  // root object (the PlayerController sits on it); null if the template has no builder.
  engine::GameObject* PlayerInstance();
  // A kind missing from the catalog is an authoring error: logged, NoRandom returned.
  ObstaclesData::RotationType GetObstacleRotationType(ObstacleName name) const;
  const std::map<ObstacleName, const ObstaclesData::ObstacleData*>& obstacleDatas() const { return obstacleDatas_; }

  void Awake() override;

 private:
  static engine::Ref<EntityManager> instance_;
  static const bool reset_;
  std::map<ObstacleName, const ObstaclesData::ObstacleData*> obstacleDatas_;
};

}  // namespace Korvel
