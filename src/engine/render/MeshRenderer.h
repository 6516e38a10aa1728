#pragma once
// MeshRenderer: draws its object's MeshFilter mesh with a material. While active and enabled it
// is listed in the RenderWorld the GL renderer reads; without a GPU nothing else happens, so
// scenes built in tests behave as in the game.
//
// sharedMaterial() is the material as assigned (possibly shared with other renderers);
// material() gives this renderer its own copy on first use, so changing it (a fade, a hit
// flash) changes this object only. The colour interface works on material().
#include "engine/core/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component, public ColorTarget {
 public:
  MeshRenderer() { wantsFrameCalls_ = false; }

  const MaterialPtr& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr material);
  Material& material();

  // The mesh of this object's MeshFilter, or null.
  const Mesh* mesh() const;

  Vec4 GetColor() const override;
  void SetColor(const Vec4& rgba) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  MaterialPtr material_;
  bool ownsMaterial_ = false;
  int worldIndex_ = -1;
};

}  // namespace engine
