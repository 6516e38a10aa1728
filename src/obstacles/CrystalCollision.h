#pragma once
// A crystal's contacts: it hurts the ship and dies without score; it strikes other obstacles
// with three times its contact damage.
#include "obstacles/ObstacleCollision.h"

namespace Korvel {

class Obstacle;

class CrystalCollision : public ObstacleCollision {
 public:
  // Authored.
  engine::Ref<Obstacle> obstacle;

  static constexpr float kCrystalDamageFactor = 3.0f;

 protected:
  void EntityCollision(engine::Collider& other) override;
  void PlayerCollision(engine::Collider& other) override;
};

}  // namespace Korvel
