#pragma once
// A probe's contacts: it hurts the ship and dies without score; a weaker (or equal) obstacle it
// touches is killed, and the probe takes the other's contact damage.
#include "obstacles/ObstacleCollision.h"

namespace Korvel {

class Obstacle;

class ProbeCollision : public ObstacleCollision {
 public:
  // Authored.
  engine::Ref<Obstacle> obstacle;

 protected:
  void EntityCollision(engine::Collider& other) override;
  void PlayerCollision(engine::Collider& other) override;
};

}  // namespace Korvel
