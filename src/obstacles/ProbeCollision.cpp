/*
 * Settles a probe's contacts through Health. The ship takes the obstacle's damage before the probe
 * dies, while a contact with an asteroid, crystal or probe is decided by comparing both sides'
 * _Health().
 */
#include "obstacles/ProbeCollision.h"

#include "combat/Health.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "obstacles/AsteroidCollision.h"
#include "obstacles/CrystalCollision.h"
#include "obstacles/Obstacle.h"

namespace Korvel {

void ProbeCollision::PlayerCollision(engine::Collider& other) {
  if (Health* ship = PlayerHealth(other)) ship->TakeDamage(obstacle ? obstacle->DamageValue() : 0.0f);
  if (health) health->Death();
}

void ProbeCollision::EntityCollision(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  ObstacleCollision* contact = obj.GetComponent<AsteroidCollision>();
  if (!contact) contact = obj.GetComponent<CrystalCollision>();
  if (!contact) contact = obj.GetComponent<ProbeCollision>();
  if (!contact || !contact->health || !health) return;
  // Both values are read before any damage, so the first hit cannot change the comparison. With 5
  // against the probe's 10, the other takes its own MaxHealth; with 15, it takes nothing here.
  const float h = contact->_Health();
  const float p = _Health();
  if (h < p) {
    contact->health->TakeDamage(contact->health->MaxHealth());
  } else if (h == p) {
    contact->health->TakeDamage(contact->health->MaxHealth());
    health->TakeDamage(health->MaxHealth());
  }
  const Obstacle* otherObstacle = obj.GetComponent<Obstacle>();
  health->TakeDamage(otherObstacle ? otherObstacle->DamageValue() : 0.0f);
}

}  // namespace Korvel
