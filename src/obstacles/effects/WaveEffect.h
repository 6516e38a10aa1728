#pragma once
// The shock wave of a destroyed electric cloud: a sphere growing from `startSize` towards
// `targetSize` that throws each obstacle it reaches outwards once, with the full `force` within
// 15 units of its centre and less further out (force × 15 / distance). It does no damage; it
// marks asteroids as hit by a wave. Its volume is on for `duration` seconds, and the object
// switches itself off 2 s after that.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SphereCollider;
class Transform;
}  // namespace engine

namespace Korvel {

class WaveEffect : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::SphereCollider> sphere;
  float startSize = 5;
  float targetSize = 50;
  float speed = 1;  // radius growth, units per second
  float duration = 2;
  float force = 10;

  std::vector<engine::Ref<engine::Transform>> hitObjects;

  // The velocity a body at `distance` from the centre gains.
  float PushAt(float distance) const;

  void OnEnable() override;
  void OnDisable() override { CancelInvoke(); }
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static constexpr float kFullForceDistance = 15;
  static constexpr float kLingerSeconds = 2;

 private:
  void SwitchSphereOff();
  void Disable();
};

}  // namespace Korvel
