#include "engine/ui/Starfield.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/ui/UIResources.h"

namespace engine::ui {

namespace {

uint64_t CellSeed(uint64_t seed, int64_t i, int64_t j) {
  return seed * 0x9E3779B97F4A7C15ULL ^ (uint64_t(i) * 0xC2B2AE3D27D4EB4FULL) ^ (uint64_t(j) * 0x165667B19E3779F9ULL);
}

}  // namespace

void Starfield::PopulateMesh(const Rect& rect, MeshData& mesh) {
  if (!(cellSize > 0) || rect.width <= 0 || rect.height <= 0) return;
  const Vec2 middle = rect.center();
  const int64_t i0 = int64_t(std::floor((rect.x - middle.x) / cellSize)),
                i1 = int64_t(std::ceil((rect.xMax() - middle.x) / cellSize));
  const int64_t j0 = int64_t(std::floor((rect.y - middle.y) / cellSize)),
                j1 = int64_t(std::ceil((rect.yMax() - middle.y) / cellSize));
  if ((i1 - i0) * (j1 - j0) > kMaxCells) {
    log::Warning("Starfield on '", gameObject().name(), "': ", rect.width, " x ", rect.height, " in cells of ",
                 cellSize, " is more than ", kMaxCells, " cells; drawing no stars");
    return;
  }
  const Sprite* dot = UIResources::Get().FindSprite("Glow");
  if (!dot) return;
  UIResources::Get().Paint(*dot);
  for (int64_t j = j0; j < j1; ++j)
    for (int64_t i = i0; i < i1; ++i) {
      Random r(CellSeed(seed, i, j));
      if (r.Value() >= chance) continue;
      const Vec2 at = middle + (Vec2(float(i), float(j)) + Vec2(r.Range(0.1f, 0.9f), r.Range(0.1f, 0.9f))) * cellSize;
      if (!rect.Contains(at)) continue;
      // The glow picture fades out towards its edge; its quad is twice the dot's size.
      const float size = r.Range(sizeRange.x, sizeRange.y) * 2;
      const Vec4 c = color() * Vec4(1, 1, 1, r.Range(brightnessRange.x, brightnessRange.y));
      mesh.AddQuad(dot->texture, {at.x - size / 2, at.y - size / 2, size, size}, dot->uvMin, dot->uvMax, c);
    }
}

}  // namespace engine::ui
