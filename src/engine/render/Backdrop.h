#pragma once
// The deep-space backdrop behind every scene: a nebula texture (soft clouds of violet and teal on
// near-black, 256 × 512, seamless top to bottom so it can scroll) with stars laid over it.
//
// The sky keeps its aspect at any window shape: the nebula covers the window (cropped, never
// stretched) and the stars sit on a square grid measured in window pixels, so a star is round in
// a portrait phone, a landscape desktop window and a square one alike, and a resize only shows
// more or less of the sky.
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

inline constexpr int kNebulaWidth = 256;
inline constexpr int kNebulaHeight = 512;

// The nebula, painted when its pixels are asked for: the renderer uploads them once and lets them go.
TexturePtr NebulaTexture();

// Where a window pixel lands on the sky: for a position p in pixels from the window's lower left
// corner, the nebula is read at nebulaOrigin + p × nebulaPerPixel (texture coordinates) and the
// stars are laid out at starOrigin + p × starPerPixel (star units: one unit is one window
// height, so a star cell of 1 / N units is height / N pixels wide and tall).
struct BackdropMapping {
  Vec2 nebulaOrigin{0}, nebulaPerPixel{0};
  Vec2 starOrigin{0}, starPerPixel{0};
};

// The mapping for a window of `width` × `height` pixels, `time` seconds after start (the sky
// drifts slowly downwards). A degenerate size counts as one pixel.
BackdropMapping MapBackdrop(int width, int height, float time);

}  // namespace engine
