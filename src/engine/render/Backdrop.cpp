#include "engine/render/Backdrop.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

namespace {

std::vector<uint8_t> PaintNebula() {
  const int w = kNebulaWidth, h = kNebulaHeight;
  std::vector<uint8_t> px(size_t(w) * h * 4);
  auto fbm = [](float x, float y, float z, int wrapX, int wrapY) {
    float sum = 0, amp = 0.5f, f = 1;
    for (int o = 0; o < 4; ++o) {
      sum += amp * stb_perlin_noise3_wrap_nonpow2(x * f, y * f, z, wrapX * int(f), wrapY * int(f), 0, 0);
      amp *= 0.5f;
      f *= 2;
    }
    return sum;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = float(x) / w * 3, v = float(y) / h * 6;
      float a = math::Clamp01(fbm(u, v, 0.5f, 3, 6) * 1.4f + 0.35f);
      float b = math::Clamp01(fbm(u + 5.2f, v, 3.1f, 3, 6) * 1.6f + 0.2f);
      a = a * a * a;
      b = b * b * b;
      Vec3 c = Vec3(0.012f, 0.012f, 0.035f) + a * Vec3(0.20f, 0.06f, 0.28f) + b * Vec3(0.02f, 0.14f, 0.20f);
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      for (int i = 0; i < 3; ++i) p[i] = uint8_t(math::Clamp01(c[i]) * 255 + 0.5f);
      p[3] = 255;
    }
  return px;
}

}  // namespace

TexturePtr NebulaTexture() { return std::make_shared<const Texture>("Nebula", kNebulaWidth, kNebulaHeight, PaintNebula); }

BackdropMapping MapBackdrop(int width, int height, float time) {
  const float w = float(std::max(width, 1)), h = float(std::max(height, 1));
  // Cover: the texture's texels stay square on screen, and the window sees the largest part of
  // the texture with its own shape, in the middle (the texture repeats up and down, not across).
  const float textureAspect = float(kNebulaWidth) / float(kNebulaHeight);
  const Vec2 span = w / h > textureAspect ? Vec2(1, textureAspect * h / w) : Vec2(w / h / textureAspect, 1);
  // The sky drifts down the window, in texture heights per second.
  const float scroll = time * 0.004f;
  BackdropMapping m;
  m.nebulaPerPixel = span / Vec2(w, h);
  m.nebulaOrigin = Vec2(0.5f) - span * 0.5f + Vec2(0, scroll);
  // The stars ride on the nebula (they drift with it) but are measured in window heights, so their
  // density on screen does not depend on how far the cover crop enlarges the texture.
  m.starPerPixel = Vec2(1 / h);
  // Centred on the window, so a resize widens or narrows the field about its middle.
  m.starOrigin = Vec2(-0.5f * w / h, -0.5f + scroll / span.y);
  return m;
}

}  // namespace engine
