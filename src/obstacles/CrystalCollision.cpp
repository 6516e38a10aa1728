/*
 * Settles a crystal's contacts by comparing hit points. Against an asteroid it deals its damage
 * first and then compares what is left; against another crystal the weaker one dies, or both when
 * equal.
 */
#include "obstacles/CrystalCollision.h"

#include "combat/Health.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "obstacles/Asteroid.h"
#include "obstacles/AsteroidCollision.h"
#include "obstacles/ComplexObstacle.h"
#include "obstacles/Obstacle.h"

namespace Korvel {

void CrystalCollision::PlayerCollision(engine::Collider& other) {
  if (Health* ship = PlayerHealth(other)) ship->TakeDamage(obstacle ? obstacle->DamageValue() : 0.0f);
  if (health) health->Death();
}

void CrystalCollision::EntityCollision(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  const float damage = kCrystalDamageFactor * (obstacle ? obstacle->DamageValue() : 0.0f);
  // Set before any damage, because a kill starts the debris, which reads this point.
  if (auto* complex = obj.GetComponent<ComplexObstacle>()) complex->lastHitPos = transform().position();
  if (auto* asteroid = obj.GetComponent<AsteroidCollision>()) {
    // The mark has to precede the damage: the asteroid reports and clears it when it is switched
    // off.
    if (asteroid->_Health() <= damage)
      if (auto* behaviour = obj.GetComponent<Asteroid>()) behaviour->SetIsHitByCrystal(true);
    if (asteroid->health) asteroid->health->TakeDamage(damage);
    // Compares after the damage: an asteroid of 10 struck for 6 has 4 left, which kills a crystal
    // of 3 but not one of 5.
    if (asteroid->_Health() > _Health() && health) health->Kill();
  }
  if (auto* crystal = obj.GetComponent<CrystalCollision>()) {
    if (crystal->_Health() > _Health()) {
      if (health) health->Kill();
    } else if (crystal->_Health() == _Health()) {
      if (crystal->health) crystal->health->Kill();
      if (health) health->Kill();
    }
  }
}

}  // namespace Korvel
