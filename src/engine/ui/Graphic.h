#pragma once
// Base of everything drawn: a colour (with opacity), whether it takes touches, and a mesh that
// the graphic builds for its rectangle. The mesh is cached and rebuilt only when the graphic
// changed (SetVerticesDirty) or its rectangle's size did, so moving a widget costs no rebuild.
// The tint is a second colour multiplied in (controls use it for their colour transitions).
#include <cstdint>

#include "engine/core/ColorTarget.h"
#include "engine/ui/MeshData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Graphic : public UIBehaviour, public ColorTarget {
 public:
  const Vec4& color() const { return color_; }
  Vec4 GetColor() const override { return color_; }
  void SetColor(const Vec4& rgba) override;
  float alpha() const { return color_.w; }
  void SetAlpha(float a) { SetColor({color_.x, color_.y, color_.z, a}); }

  const Vec4& tint() const { return tint_; }
  void SetTint(const Vec4& tint);

  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // The mesh for this rectangle (own coordinates), rebuilt when needed.
  const MeshData& Mesh(const Rect& rect);
  // Bumped by every change of look (colour, tint, picture, text...).
  uint32_t version() const { return version_; }

 protected:
  // Fill the mesh for this rectangle; colours include color().
  virtual void PopulateMesh(const Rect& rect, MeshData& mesh) = 0;
  // The mesh must be rebuilt.
  void SetVerticesDirty() {
    ++version_;
    meshValid_ = false;
  }
  // Only the draw list must be rebuilt (the tint is applied there).
  void SetColorDirty() { ++version_; }

 private:
  Vec4 color_{1, 1, 1, 1};
  Vec4 tint_{1, 1, 1, 1};
  bool raycastTarget_ = true;
  uint32_t version_ = 1;
  bool meshValid_ = false;
  Rect meshRect_;
  MeshData mesh_;
};

}  // namespace engine::ui
