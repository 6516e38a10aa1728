#include "economy/TurretSkinPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::TurretSkinPaint {

namespace {

float Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise on a grid of `cell` texels that wraps at kSize, so the picture tiles.
float Noise(float x, float y, int cell, uint32_t seed) {
  const int cells = kSize / cell;
  const float fx = x / float(cell), fy = y / float(cell);
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const float tx = fx - float(x0), ty = fy - float(y0);
  auto at = [&](int cx, int cy) { return Hash(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed); };
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

// How much of the secondary colour a texel shows (0 to 1): the pattern itself. Every period
// divides kSize, so the pictures tile.
float Pattern(const std::string& pattern, int x, int y, uint32_t seed) {
  const float fx = float(x), fy = float(y);
  if (pattern == "stripes") return ((x + y) / 8) % 2 == 0 ? 0.0f : 1.0f;
  if (pattern == "chevrons") return ((std::abs((x % 32) - 16) + y) / 8) % 2 == 0 ? 0.0f : 1.0f;
  if (pattern == "checker") return ((x / 16) + (y / 16)) % 2 == 0 ? 0.0f : 1.0f;
  if (pattern == "bands") return (y % 32) < 10 ? 1.0f : 0.0f;
  if (pattern == "dots") {
    const float dx = float(x % 16) - 7.5f, dy = float(y % 16) - 7.5f;
    return dx * dx + dy * dy < 16 ? 1.0f : 0.0f;
  }
  if (pattern == "hexes") {
    // Offset rows of cells with a dark rim: a honeycomb at this size.
    const int row = y / 16;
    const int cx = (x + (row % 2) * 8) % 16, cy = y % 16;
    const float dx = std::abs(float(cx) - 7.5f), dy = std::abs(float(cy) - 7.5f);
    return std::max(dx * 0.87f + dy * 0.5f, dy) > 6.2f ? 1.0f : 0.0f;
  }
  if (pattern == "camo")
    return Noise(fx, fy, 16, seed) * 0.65f + Noise(fx, fy, 8, seed + 1) * 0.35f > 0.5f ? 1.0f : 0.0f;
  if (pattern == "plates") {
    const int px = x % 32, py = (y + (x / 32) * 16) % 32;
    return px < 2 || py < 2 ? 1.0f : 0.0f;
  }
  if (pattern == "veins") {
    const float n = Noise(fx, fy, 16, seed) * 0.7f + Noise(fx, fy, 4, seed + 2) * 0.3f;
    return std::abs(n - 0.5f) < 0.05f ? 1.0f : 0.0f;
  }
  if (pattern == "brushed") return Hash(x / 16, y / 2, seed) > 0.55f ? 0.6f : 0.0f;
  if (pattern == "circuit") {
    const bool trace = (x % 16 == 3 && (y / 16) % 2 == 0) || (y % 16 == 11 && (x / 16) % 2 == 1);
    const float dx = float(x % 16) - 3, dy = float(y % 16) - 11;
    return trace || dx * dx + dy * dy < 5 ? 1.0f : 0.0f;
  }
  return 0;  // plain
}

engine::Vec3 Mix(const engine::Vec4& a, const engine::Vec4& b, float t) {
  return engine::Vec3(a) + (engine::Vec3(b) - engine::Vec3(a)) * t;
}

uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::vector<uint8_t> Paint(const TurretSkinPData& skin, Part part) {
  const TurretSkinPData::Paint& p = skin.paint;
  const uint32_t seed = uint32_t(skin.id) * 7919u + 17u;
  // Rough surfaces speckle; bare metal shows fine streaks along the part.
  const float grain = 0.04f + 0.14f * (1 - p.smoothness);
  const float streaks = 0.12f * p.metallic;
  std::vector<uint8_t> rgba(size_t(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float t = Pattern(p.pattern, x, y, seed);
      engine::Vec3 c;
      switch (part) {
        case Part::Protection: c = Mix(p.primary, p.secondary, t); break;
        // The barrels carry the pattern in reverse, so they stand apart from the head.
        case Part::Cannon: c = Mix(p.secondary, p.primary, t * 0.7f) * 0.85f; break;
        case Part::Pivot: c = Mix(p.secondary, p.primary, 0.15f); break;
        case Part::Base: c = Mix(p.primary, p.secondary, 0.5f + t * 0.25f) * 0.6f; break;
      }
      const float speckle = (Hash(x, y, seed + 5) - 0.5f) * grain;
      const float streak = (Hash(x / 16, y, seed + 9) - 0.5f) * streaks;
      c = c * (1 + speckle + streak);
      uint8_t alpha = 0;
      if (part == Part::Protection && p.emissiveLines > 0) {
        // Evenly spaced glowing lines, two texels wide; drawn bright so the glow reads clearly.
        const int spacing = kSize / p.emissiveLines;
        if ((y + spacing / 2) % spacing < 2) {
          alpha = 255;
          c = engine::Vec3(1);
        }
      }
      uint8_t* px = &rgba[(size_t(y) * kSize + size_t(x)) * 4];
      px[0] = Byte(c.x);
      px[1] = Byte(c.y);
      px[2] = Byte(c.z);
      px[3] = alpha;
    }
  return rgba;
}

const std::string& NameOf(const TurretSkinPData& skin, Part part) {
  switch (part) {
    case Part::Cannon: return skin.cannonTexture;
    case Part::Protection: return skin.protectionTexture;
    case Part::Pivot: return skin.pivotTexture;
    case Part::Base: break;
  }
  return skin.baseTexture;
}

// What makes two skins' pictures of one part equal: the name and every input of the paint.
std::string KeyOf(const TurretSkinPData& skin, Part part) {
  const TurretSkinPData::Paint& p = skin.paint;
  std::string key = NameOf(skin, part) + "|" + std::to_string(int(part)) + "|" + std::to_string(skin.id) + "|" +
                    p.pattern + "|" + std::to_string(p.emissiveLines);
  for (float v :
       {p.primary.x, p.primary.y, p.primary.z, p.secondary.x, p.secondary.y, p.secondary.z, p.metallic, p.smoothness})
    key += "|" + std::to_string(v);
  return key;
}

}  // namespace

engine::TexturePtr Texture(const TurretSkinPData& skin, Part part) {
  return engine::SharedTexture("skin:" + KeyOf(skin, part), [&skin, part] {
    return std::make_shared<const engine::Texture>(NameOf(skin, part), kSize, kSize,
                                                   [skin, part] { return Paint(skin, part); });
  });
}

}  // namespace Korvel::TurretSkinPaint
