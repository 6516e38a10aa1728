#pragma once
// Stars scattered over a rectangle, drawn as small soft dots that stay round and sharp at any
// screen size and shape: they are laid out in canvas units, not painted into a picture that would
// be stretched or enlarged with the screen. Behind a sky picture (an Image in cover mode).
//
// The layout is a square grid of `cellSize` anchored at the rectangle's middle: each cell holds
// at most one star, at a place, size and brightness drawn from the cell's own seed. A resize
// therefore keeps every star where it was relative to the middle and only shows more or fewer.
#include <cstdint>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Starfield final : public Graphic {
 public:
  // Authored. Sizes are dot diameters in canvas units; brightness is the dot's opacity.
  float cellSize = 150;
  float chance = 0.75f;  // share of the cells that hold a star
  Vec2 sizeRange{6, 16};
  Vec2 brightnessRange{0.5f, 1};
  uint64_t seed = 1;

  Starfield() { SetRaycastTarget(false); }
  // Call after changing the authored values of a live starfield.
  void Refresh() { SetVerticesDirty(); }

  // More cells than this are not laid out (a guard against an absurd rectangle or cell size).
  static constexpr int kMaxCells = 40000;

 protected:
  void PopulateMesh(const Rect& rect, MeshData& mesh) override;
};

}  // namespace engine::ui
