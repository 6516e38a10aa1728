/*
 * Routes a trigger contact by the other object's tag to at most one response; the entity and
 * player hooks do nothing unless a kind overrides them.
 */
#include "obstacles/ObstacleCollision.h"

#include "combat/Health.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Korvel {

float ObstacleCollision::_Health() const { return health ? health->_Health() : 0.0f; }

void ObstacleCollision::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  if (obj.CompareTag(TagReferences::Environment())) {
    if (health) health->Death();
    return;
  }
  if (obj.CompareTag(TagReferences::Entity())) {
    EntityCollision(other);
    return;
  }
  if (obj.CompareTag(TagReferences::Player())) PlayerCollision(other);
}

Health* ObstacleCollision::PlayerHealth(engine::Collider& other) {
  // Searches upwards, so the touched volume may sit on a child of the object holding the Health.
  return other.gameObject().GetComponentInParent<Health>();
}

}  // namespace Korvel
