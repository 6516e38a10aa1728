/*
 * Carries an obstacle through one life: Init sets its motion and switches it on, enabling lists it
 * with the ObstacleManager and starts the lifetime timer, and disabling outside a scene load
 * undoes both.
 */
#include "obstacles/Obstacle.h"

#include "combat/Health.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "flow/SceneLoader.h"
#include "obstacles/ObstacleManager.h"

namespace Korvel {

float Obstacle::_Health() const { return health ? health->_Health() : 0.0f; }

void Obstacle::Init(const engine::Vec3& position, const engine::Quat& rotation, const engine::Vec3& velocity,
                    const engine::Vec3& angularVelocity) {
  transform().SetPositionAndRotation(position, rotation);
  Init(velocity, angularVelocity);
}

void Obstacle::Init(const engine::Vec3& velocity, const engine::Vec3& angularVelocity) {
  // Set before activation, so whatever runs on enabling already finds the new velocities.
  if (rb) {
    rb->velocity = velocity;
    rb->angularVelocity = angularVelocity;
  }
  gameObject().SetActive(true);
}

void Obstacle::OnEnable() {
  if (ObstacleManager* manager = ObstacleManager::instance()) manager->AddObstacle(this);
  Invoke(&Obstacle::AutoDisable, kLifetime);
}

void Obstacle::OnDisable() {
  if (SceneLoader::IsLoadingScene()) return;
  if (ObstacleManager* manager = ObstacleManager::instance()) manager->RemoveObstacle(this);
  CancelInvoke();
  // Awake kept the authored value, so AddDamage lasts one life: 2 raised by 3 gives 5, then 2
  // again.
  damageValue = initDamage_;
}

void Obstacle::AutoDisable() {
  if (health) health->ForceDisable();
}

}  // namespace Korvel
