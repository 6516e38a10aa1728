#include "engine/ui/TextureAtlas.h"

#include <cstring>
#include <utility>

namespace engine::ui {

TextureAtlas::TextureAtlas() {
  auto white = Allocate(4, 4);
  WriteLater(*white, [](uint8_t* rgba) { std::memset(rgba, 255, 4 * 4 * 4); });
  whiteUv_ = Uv(0, white->x + 2.0f, white->y + 2.0f);
}

std::optional<AtlasRegion> TextureAtlas::Allocate(int width, int height) {
  const int w = width + 2, h = height + 2;
  if (width <= 0 || height <= 0 || w > kPageSize || h > kPageSize) return std::nullopt;
  auto fits = [&](Page& p) {
    if (p.cursorX + w > kPageSize) {  // next shelf
      p.shelfY += p.shelfHeight;
      p.shelfHeight = 0;
      p.cursorX = 0;
    }
    return p.shelfY + h <= kPageSize;
  };
  if (pages_.empty() || !fits(pages_.back())) pages_.push_back({{}, 1, 0, 0, 0, {}});
  Page& p = pages_.back();
  AtlasRegion r{int(pages_.size()) - 1, p.cursorX + 1, p.shelfY + 1, width, height};
  p.cursorX += w;
  p.shelfHeight = std::max(p.shelfHeight, h);
  return r;
}

void TextureAtlas::Touch(Page& p) {
  if (p.rgba.empty()) p.rgba.assign(size_t(kPageSize) * kPageSize * 4, 0);
}

void TextureAtlas::Write(const AtlasRegion& region, const uint8_t* rgba) {
  Page& p = pages_[size_t(region.page)];
  Touch(p);
  for (int row = 0; row < region.height; ++row) {
    uint8_t* dst = &p.rgba[(size_t(region.y + row) * kPageSize + size_t(region.x)) * 4];
    std::memcpy(dst, rgba + size_t(row) * size_t(region.width) * 4, size_t(region.width) * 4);
  }
  ++p.version;
}

void TextureAtlas::WriteLater(const AtlasRegion& region, Maker make) {
  Page& p = pages_[size_t(region.page)];
  p.owed.emplace_back(region, std::move(make));
  ++p.version;
}

const TextureAtlas::Page& TextureAtlas::Ready(int index) {
  Page& p = pages_[size_t(index)];
  Touch(p);
  if (p.owed.empty()) return p;
  std::vector<uint8_t> pixels;
  for (auto& [region, make] : std::exchange(p.owed, {})) {
    pixels.assign(size_t(region.width) * size_t(region.height) * 4, 0);
    make(pixels.data());
    Write(region, pixels.data());
  }
  return pages_[size_t(index)];
}

}  // namespace engine::ui
