#pragma once
// What the flame of a burning asteroid and the sparks of an electric one share: they ride on
// their asteroid, sized to it, until told to stop; then their particles die out and they switch
// themselves off 2 s later (back to their pool).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Korvel {

class FollowEffect : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;  // followed; none once stopped

  // Follows `followed`, the emitter at local scale (size, size, size).
  void Init(engine::Transform& followed, float size);
  void StopEffect();

  void Update() override;
  void OnDisable() override;

  static constexpr float kFadeSeconds = 2;

 protected:
  FollowEffect() = default;
  virtual engine::ParticleSystem* Emitter() const = 0;

 private:
  void Disable();
  void ResetEmitterScale();
};

}  // namespace Korvel
