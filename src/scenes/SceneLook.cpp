/*
 * Makes the materials of the game scene's objects and attaches them with a mesh.
 */
#include "scenes/SceneLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"

namespace Korvel::SceneLook {

// One material for every caller: a change made through the returned pointer shows on all the
// hulls.
engine::MaterialPtr Hull() {
  static const engine::MaterialPtr material = [] {
    auto m = std::make_shared<engine::Material>("Lit");
    m->SetColor(engine::Vec4(1));
    m->SetTexture(engine::meshgen::PanelTexture());
    return m;
  }();
  return material;
}

// A new material on each call, so a caller with many objects of one colour should keep the result.
// Additive blending brightens what lies behind it.
engine::MaterialPtr Glow(const engine::Vec4& color) {
  auto m = std::make_shared<engine::Material>("Unlit");
  m->SetColor(color);
  m->SetColor("_EmissionColor", color);
  m->SetFloat("_GlowIntensity", 1.5f);
  m->SetBlendMode(engine::BlendMode::Additive);
  return m;
}

void Show(engine::GameObject& object, engine::MeshPtr mesh, engine::MaterialPtr material) {
  object.AddComponent<engine::MeshFilter>().SetMesh(std::move(mesh));
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
}

}  // namespace Korvel::SceneLook
