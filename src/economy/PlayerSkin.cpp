/*
 * Applies a catalog skin to the turret's renderers. Start finds the equipped skin through the shop
 * record, paints the parts with SetSkin and then colours the lights; SetSkin can also be called
 * alone with another skin, as PlayerSkinSelector does. Parts and lights that are not assigned are
 * skipped.
 */
#include "economy/PlayerSkin.h"

#include "core/ShopUData.h"
#include "core/TurretSkinPData.h"
#include "economy/ShopDataManager.h"
#include "economy/TurretSkinPaint.h"
#include "engine/log/Log.h"

namespace Korvel {

namespace {
void Paint(engine::MeshRenderer* part, const TurretSkinPData& skin, TurretSkinPaint::Part which) {
  if (!part) return;
  engine::Material& m = part->material();
  // Back to white, so a tint left on the material does not carry over to the skin's picture.
  m.SetColor(engine::Vec4(1));
  m.SetTexture(TurretSkinPaint::Texture(skin, which));
  // The grain is in the picture; the highlight comes from the shader.
  m.SetFloat("_Metallic", skin.paint.metallic);
  m.SetFloat("_Smoothness", skin.paint.smoothness);
}
}  // namespace

void PlayerSkin::SetSkin(const TurretSkinPData& skinData) {
  Paint(cannonMesh.Get(), skinData, TurretSkinPaint::Part::Cannon);
  Paint(protectionMesh.Get(), skinData, TurretSkinPaint::Part::Protection);
  if (engine::MeshRenderer* protection = protectionMesh.Get()) {
    engine::Material& m = protection->material();
    // Only the protection's picture marks glow lines, with alpha 255 on them and 0 elsewhere; the
    // other three parts have alpha 0 throughout, so they get no glow settings.
    m.SetColor("_EmissionColor", skinData.protectionEmissiveColor);
    m.SetFloat("_EmissionMask", 1);  // the lines in the picture glow, not the whole part
  }
  Paint(pivotMesh.Get(), skinData, TurretSkinPaint::Part::Pivot);
  Paint(baseMesh.Get(), skinData, TurretSkinPaint::Part::Base);
}

const TurretSkinPData* PlayerSkin::EquippedSkin() {
  if (!ShopUData::current) return nullptr;
  const ShopUData& shop = *ShopUData::current;
  const ShopDataManager* catalog = ShopDataManager::Instance();
  for (size_t i = 0; i < shop.turretSkins.size(); ++i) {
    if (shop.turretSkins[i].id != shop.turretSkinIDSelected) continue;
    // The id is matched in the record, but the skin is taken by position: if record entry 2 holds
    // the selected id, catalog entry 2 is returned. Both lists must therefore keep the same order.
    if (!catalog || i >= catalog->TurretSkinDatas().size() || !catalog->TurretSkinDatas()[i]) {
      engine::log::Error("PlayerSkin: the shop record's skin ", shop.turretSkinIDSelected,
                         " has no skin at its place in the catalog; the turret keeps its look");
      return nullptr;
    }
    // The catalog keeps ownership; the pointer is good only while it holds the skin.
    return catalog->TurretSkinDatas()[i].get();
  }
  return nullptr;
}

void PlayerSkin::Start() {
  const TurretSkinPData* skin = EquippedSkin();
  if (!skin) return;
  SetSkin(*skin);
  const engine::Vec4& glow = skin->protectionEmissiveColor;
  for (const auto& light : vfxLights)
    if (engine::ParticleSystem* ps = light.Get()) ps->main.startColor = engine::ColorRange(glow);
  for (const auto& light : lightMeshes)
    if (engine::MeshRenderer* r = light.Get()) {
      r->material().SetColor(glow);
      r->material().SetColor("_EmissionColor", glow);
    }
}

}  // namespace Korvel
