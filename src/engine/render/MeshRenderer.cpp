/*
 * The first SetColor gives the renderer a private copy through material(), while GetColor only
 * reads and never makes one. Assigning a shared material again lets go of the private copy, and
 * any tint on it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
  if (!material_) {
    material_ = std::make_shared<Material>();
  } else if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(*material_);
  }
  ownsMaterial_ = true;
  return *material_;
}

const Mesh* MeshRenderer::mesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->mesh().get() : nullptr;
}

Vec4 MeshRenderer::GetColor() const { return material_ ? material_->color() : Vec4(1); }
void MeshRenderer::SetColor(const Vec4& rgba) { material().SetColor(rgba); }

void MeshRenderer::OnEnable() { RenderWorld::Get().Add(*this); }
void MeshRenderer::OnDisable() {
  // Find can return null; then there is no list to leave.
  if (RenderWorld* world = RenderWorld::Find()) world->Remove(*this);
}

}  // namespace engine
