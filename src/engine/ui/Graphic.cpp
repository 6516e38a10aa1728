/*
 * Changing the colour discards the cached mesh, while changing the tint only bumps the version;
 * Mesh refills its cache when invalid or given a different rectangle.
 */
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Graphic::SetColor(const Vec4& rgba) {
  if (rgba == color_) return;
  color_ = rgba;
  SetVerticesDirty();
}

void Graphic::SetTint(const Vec4& tint) {
  if (tint == tint_) return;
  tint_ = tint;
  SetColorDirty();
}

const MeshData& Graphic::Mesh(const Rect& rect) {
  if (!meshValid_ || !(rect == meshRect_)) {
    mesh_.Clear();
    PopulateMesh(rect, mesh_);
    meshRect_ = rect;
    meshValid_ = true;
  }
  return mesh_;
}

}  // namespace engine::ui
