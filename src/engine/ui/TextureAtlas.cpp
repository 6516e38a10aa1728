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
  if (!Fits(width, height)) return std::nullopt;
  const int w = width + 2, h = height + 2;
  auto fits = [&](Page& p) {
    if (p.cursorX + w > kPageSize) {  // next shelf
      p.shelfY += p.shelfHeight;
      p.shelfHeight = 0;
      p.cursorX = 0;
    }
    return p.shelfY + h <= kPageSize;
  };
  if (pages_.empty() || !fits(pages_.back())) pages_.push_back({});
  Page& p = pages_.back();
  AtlasRegion r{int(pages_.size()) - 1, p.cursorX + 1, p.shelfY + 1, width, height};
  p.cursorX += w;
  p.shelfHeight = std::max(p.shelfHeight, h);
  return r;
}

void TextureAtlas::Write(const AtlasRegion& region, std::vector<uint8_t> rgba) {
  Page& p = pages_[size_t(region.page)];
  rgba.resize(size_t(region.width) * size_t(region.height) * 4);
  p.pending.push_back({region, std::move(rgba), {}});
}

void TextureAtlas::WriteLater(const AtlasRegion& region, Maker make) {
  Page& p = pages_[size_t(region.page)];
  p.pending.push_back({region, {}, std::move(make)});
}

std::vector<TextureAtlas::PageWrite> TextureAtlas::TakeWrites(int index) {
  std::vector<PageWrite> writes = std::exchange(pages_[size_t(index)].pending, {});
  for (PageWrite& w : writes) {
    if (!w.make) continue;
    w.rgba.assign(size_t(w.region.width) * size_t(w.region.height) * 4, 0);
    w.make(w.rgba.data());
    w.make = nullptr;
  }
  return writes;
}

}  // namespace engine::ui
