#pragma once
// One blow of damage to everything its sphere reaches while it is on (the first `duration`
// seconds after each enabling), each volume once: obstacles (asteroids are marked as hit by an
// explosion, breaking ones break away from the blast) and the ship, except the `origin` the blast
// spares. It does not switch its own object off: its template's AutoDisable does.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Korvel {

class ExplosionEffect : public engine::Component {
 public:
  ExplosionEffect() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::Collider> myCollider;
  float damage = 10;
  float duration = 1;

  engine::Ref<engine::Transform> origin;
  std::vector<engine::Ref<engine::Transform>> hitObjects;

  // The blast will not hurt `spared` (a missile's own ship). Forgotten when the object goes off.
  void SetOrigin(engine::Transform* spared) { origin = spared; }

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool AlreadyHit(const engine::Transform& t) const;
  void SwitchVolumeOff();
};

}  // namespace Korvel
