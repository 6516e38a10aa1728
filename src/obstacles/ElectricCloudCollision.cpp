/*
 * Routes the cloud's contacts: the ship's goes to ElectricCloud::Impact with the point of its
 * collider nearest this transform, while an entity matters only if it carries an Asteroid.
 */
#include "obstacles/ElectricCloudCollision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "obstacles/Asteroid.h"
#include "obstacles/ElectricCloud.h"
#include "obstacles/Obstacle.h"

namespace Korvel {

void ElectricCloudCollision::PlayerCollision(engine::Collider& other) {
  if (electricCloud) electricCloud->Impact(other.ClosestPoint(transform().position()));
}

void ElectricCloudCollision::EntityCollision(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  auto* asteroid = obj.GetComponent<Asteroid>();
  // Entities of other kinds are neither electrified nor given damage.
  if (!asteroid) return;
  asteroid->Electrify();
  // At every touch, also for an asteroid that was already electric.
  if (auto* obstacle = obj.GetComponent<Obstacle>()) obstacle->AddDamage(electricDamage);
}

}  // namespace Korvel
