#pragma once
// A missile's life outside its contacts: held on a launch point (riding along with its turret),
// then launched into the scene with its thruster and a pooled exhaust trail that follows it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace Korvel {

class MissileBehaviour : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::ParticleSystem> vfxThruster;
  engine::Ref<engine::Transform> thrusterPoint;  // where the trail follows; the missile itself without one

  engine::Ref<engine::GameObject> vfxTrail;
  bool launched = false;

  void Load(engine::Transform& parent);
  void Launch();

  void LateUpdate() override;
  void OnDisable() override;

 private:
  engine::Transform& TrailAnchor() const { return thrusterPoint ? *thrusterPoint : transform(); }
};

}  // namespace Korvel
