#pragma once
// Takes an effect from the game scene's pools and puts it at a pose. Null (with the pool's own
// error line) when the scene has no such pool; nothing when a scene is being left.
#include "core/PoolNames.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Korvel {

class PooledEffects {
 public:
  static engine::GameObject* Take(VFXName name, const engine::Transform& at);
  static engine::GameObject* Take(VFXName name, const engine::Vec3& position, const engine::Quat& rotation);
  static engine::GameObject* Take(EffectName name, const engine::Transform& at);
  static engine::GameObject* Take(EffectName name, const engine::Vec3& position, const engine::Quat& rotation);
  static engine::GameObject* Take(ObstacleName name, const engine::Vec3& position, const engine::Quat& rotation);
  // Lets a following effect (trail, flame, sparks) die out: looping off, no new particles, and
  // its delayed switch-off, or off at once when it has none.
  static void Release(engine::GameObject& effect);
};

}  // namespace Korvel
