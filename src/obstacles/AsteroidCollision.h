#pragma once
// An asteroid's contacts: it hurts the ship and dies without score; against another asteroid the
// weaker (or either, when equal) is killed; an energy particle sets it burning.
#include "engine/core/Event.h"
#include "obstacles/ObstacleCollision.h"

namespace Korvel {

class Asteroid;
class Obstacle;

class AsteroidCollision : public ObstacleCollision {
 public:
  // Authored.
  engine::Ref<Obstacle> obstacle;
  engine::Ref<Asteroid> asteroid;
  float burnDamage = 1;

  static engine::Event<> AsteroidKilledByOtherAsteroidEvent;

  // The hit points the other asteroid of a contact compares with: those it had when the contact
  // began, even if this asteroid has just been killed by that same contact. The two sides hear of
  // a contact one after the other; without this, the first side's kill would always spare the
  // second, and two equal asteroids must both break.
  float ContactHealth() const;

 protected:
  void EntityCollision(engine::Collider& other) override;
  void PlayerCollision(engine::Collider& other) override;

 private:
  static const bool reset_;
  float healthBeforeKill_ = 0;
  double killStepTime_ = -1;
};

}  // namespace Korvel
