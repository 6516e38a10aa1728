/*
 * Sorts a bullet's trigger contacts by origin and tag, and ends the bullet by switching its object
 * off. OnEnable schedules the end of its lifetime and the moment its origin becomes hittable;
 * OnDisable undoes both, so each reuse starts afresh.
 */
#include "mission/BulletCollision.h"

#include "combat/Health.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "obstacles/ComplexObstacle.h"
#include "services/SoundManager.h"

namespace Korvel {

void BulletCollision::OnEnable() {
  Invoke(&BulletCollision::DisableBullet, disableDelay);
  Invoke(&BulletCollision::AllowHitOrigin, kOriginGrace);
}

void BulletCollision::OnDisable() {
  CancelInvoke();
  canHitOrigin = false;
}

bool BulletCollision::IsOrigin(const engine::Collider& other) const {
  // Matches by object name, so any collider whose object shares the origin's name counts as the
  // origin.
  return origin && other.gameObject().name() == origin->gameObject().name();
}

void BulletCollision::OnTriggerExit(engine::Collider& other) {
  if (IsOrigin(other)) canHitOrigin = true;
}

void BulletCollision::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  const bool isOrigin = IsOrigin(other);
  // Tested before the tags, so during the grace the bullet passes through its origin whatever that
  // is tagged.
  if (!canHitOrigin && isOrigin) return;
  if (obj.CompareTag(TagReferences::Boundary()) || obj.CompareTag(TagReferences::Effect())) return;
  if (obj.CompareTag(TagReferences::Entity())) {
    EntityCollision(other);
    return;
  }
  if (obj.CompareTag(TagReferences::Bullet())) {
    DisableBullet();
    return;
  }
  if (canHitOrigin && isOrigin) {
    if (Health* health = obj.GetComponent<Health>()) SelfTakeDamage(*health);
    DisableBullet();
  }
}

void BulletCollision::EntityCollision(engine::Collider& other) {
  // Only reports the point of impact; this method does not end the bullet itself.
  if (auto* complex = other.gameObject().GetComponent<ComplexObstacle>()) complex->Impact(transform().position());
}

void BulletCollision::DisableBullet() {
  SoundManager::PlayMultiSoundAt(explosionClipName, transform().position());
  gameObject().SetActive(false);
}

}  // namespace Korvel
