/*
 * Assembles the components obstacles have in common and links them by reference: body and health
 * come first, because the obstacle and score components point at them.
 */
#include "obstacles/ObstacleParts.h"

#include "combat/Health.h"
#include "combat/ObstacleScore.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "obstacles/ComplexObstacle.h"
#include "obstacles/SimpleObstacle.h"

namespace Korvel {

Obstacle& AddObstacleParts(engine::GameObject& obj, const ObstacleParts& parts) {
  obj.SetTag(TagReferences::Entity());
  auto& body = obj.AddComponent<engine::Rigidbody>();
  body.mass = parts.mass;
  body.drag = 0;
  body.angularDrag = 0;  // constant spin
  body.useGravity = false;
  auto& volume = obj.AddComponent<engine::SphereCollider>();
  volume.radius = parts.radius;
  volume.isTrigger = true;
  auto& health = obj.AddComponent<Health>();
  health.maxHealth = parts.hitPoints;
  Obstacle* obstacle = nullptr;
  // The debris name alone picks the breaking component; without one, minDebrisVelocity is ignored.
  if (parts.debrisName) {
    auto& breaking = obj.AddComponent<ComplexObstacle>();
    breaking.debrisName = *parts.debrisName;
    breaking.minDebrisVelocity = parts.minDebrisVelocity;
    obstacle = &breaking;
  } else {
    obstacle = &obj.AddComponent<SimpleObstacle>();
  }
  obstacle->obstacleName = parts.name;
  obstacle->rb = &body;
  obstacle->health = &health;
  // Obstacle's Awake copies this as the value restored on disabling, so it must be set before the
  // component awakes, or the default 1 would come back instead.
  obstacle->damageValue = parts.damage;
  auto& score = obj.AddComponent<ObstacleScore>();
  score.health = &health;
  score.score = parts.score;
  score.forceDisableScore = parts.forceDisableScore;
  return *obstacle;
}

}  // namespace Korvel
