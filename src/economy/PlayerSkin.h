#pragma once
// Paints a turret model with a catalog skin: the four parts' pictures and looks, the protection's
// glow, and (on the first frame, with the equipped skin) the turret's lights. Works on any turret
// whose parts are given: the ship's turrets in the game, the hangar's turret in the menu.
//
// On its first frame it wears the skin the shop record has equipped (the entry whose id is
// `turretSkinIDSelected`, at the same position in the catalog); with no record or no such entry
// the parts keep their authored look.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace Korvel {

struct TurretSkinPData;

class PlayerSkin : public engine::Component {
 public:
  PlayerSkin() { wantsFrameCalls_ = false; }

  // Authored: the four painted parts.
  engine::Ref<engine::MeshRenderer> protectionMesh;
  engine::Ref<engine::MeshRenderer> cannonMesh;
  engine::Ref<engine::MeshRenderer> pivotMesh;
  engine::Ref<engine::MeshRenderer> baseMesh;
  // Authored: the turret's light effects (start colour) and glowing emitter meshes (colour and
  // glow), both in the equipped skin's protection glow colour.
  std::vector<engine::Ref<engine::ParticleSystem>> vfxLights;
  std::vector<engine::Ref<engine::MeshRenderer>> lightMeshes;

  // Paints the four parts (each on its own copy of its material). The lights keep their colour.
  void SetSkin(const TurretSkinPData& skinData);
  // The catalog skin the shop record wears, or null.
  static const TurretSkinPData* EquippedSkin();

  void Start() override;
};

}  // namespace Korvel
