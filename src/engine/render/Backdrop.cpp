#include "engine/render/Backdrop.h"

#include <cmath>
#include <vector>

#include <stb_perlin.h>

#include "engine/math/Math.h"

namespace engine {

TexturePtr NebulaTexture() {
  static const TexturePtr texture = [] {
    const int w = 256, h = 512;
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
    return std::make_shared<const Texture>("Nebula", w, h, std::move(px));
  }();
  return texture;
}

}  // namespace engine
