#pragma once
// The contact dispatch every obstacle kind shares: an "Environment" volume removes the obstacle
// without a kill; another obstacle ("Entity") goes to EntityCollision. Each kind then handles the
// ship ("Player") its own way.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Korvel {

class Health;

class ObstacleCollision : public engine::Component {
 public:
  // Authored.
  engine::Ref<Health> health;

  float _Health() const;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  ObstacleCollision() { wantsFrameCalls_ = false; }
  virtual void EntityCollision(engine::Collider& other) {}
  // Runs after the shared steps when the other volume is tagged "Player".
  virtual void PlayerCollision(engine::Collider& other) {}
  // The ship's health behind a "Player" volume, or null.
  static Health* PlayerHealth(engine::Collider& other);
};

}  // namespace Korvel
