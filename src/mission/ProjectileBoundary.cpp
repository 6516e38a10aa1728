/*
 * On exit, switches off objects with the bullet tag directly, without calling DisableBullet; other
 * objects are ignored.
 */
#include "mission/ProjectileBoundary.h"

#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Korvel {

void ProjectileBoundary::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag(TagReferences::Bullet())) other.gameObject().SetActive(false);
}

}  // namespace Korvel
