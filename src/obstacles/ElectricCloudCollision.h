#pragma once
// The electric cloud's contacts: the ship gets a shock where it touched the cloud; an asteroid
// becomes electric and more damaging with every touch.
#include "obstacles/ObstacleCollision.h"

namespace Korvel {

class ElectricCloud;

class ElectricCloudCollision : public ObstacleCollision {
 public:
  // Authored.
  engine::Ref<ElectricCloud> electricCloud;
  float electricDamage = 0.5f;

 protected:
  void EntityCollision(engine::Collider& other) override;
  void PlayerCollision(engine::Collider& other) override;
};

}  // namespace Korvel
