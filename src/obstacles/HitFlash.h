#pragma once
// HitFlash: an obstacle that takes a hit lights up for a moment, so that a hit reads even when the
// obstacle survives it. The flash swaps the models' material for a lit-up twin shared by every
// obstacle of that material, so flashing obstacles still draw together (one draw call more per
// kind at most, not one per obstacle).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

namespace Korvel {

class Health;

class HitFlash : public engine::Component {
 public:
  HitFlash() { wantsFrameCalls_ = false; }

  // Authored: whose hits flash, and for how long (seconds of game time).
  engine::Ref<Health> health;
  float duration = 0.08f;

  bool IsFlashing() const { return flashing_; }

  // The lit-up twin of `material` (made once per material).
  static engine::MaterialPtr FlashMaterial(const engine::MaterialPtr& material);

  void Start() override;
  void OnDisable() override;

 private:
  void Flash();
  void Restore();

  // The models under this object: its direct children's renderers, with their own material.
  std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
  std::vector<engine::MaterialPtr> normal_;
  bool flashing_ = false;
};

}  // namespace Korvel
