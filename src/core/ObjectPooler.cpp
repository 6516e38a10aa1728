/*
 * Gives an instance its world pose and switches it on.
 */
#include "core/ObjectPooler.h"

namespace Korvel {

void ObjectPooler::SetPooledObject(engine::GameObject& obj, const engine::Transform& spawn) {
  SetPooledObject(obj, spawn.position(), spawn.rotation());
}

void ObjectPooler::SetPooledObject(engine::GameObject& obj, const engine::Vec3& position,
                                   const engine::Quat& rotation) {
  // Moved first, so an object still switched off wakes at its new pose.
  obj.transform().SetPositionAndRotation(position, rotation);
  obj.SetActive(true);
}

}  // namespace Korvel
