#include "engine/ui/TextureAtlas.h"

#include <cstring>
#include <utility>

namespace engine::ui {

TextureAtlas::TextureAtlas() {
  // The first allocation lands on page 0 and always fits; sampling its centre, at +2, keeps
  // texture filtering away from the edges.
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

void TextureAtlas::WriteLater(const AtlasRegion& region, Maker make) {
  pages_[size_t(region.page)].writes.push_back({region, std::move(make)});
}

std::vector<TextureAtlas::PageWrite> TextureAtlas::WritesSince(int index, size_t& cursor) const {
  const std::vector<Page::Entry>& writes = pages_[size_t(index)].writes;
  std::vector<PageWrite> made;
  for (; cursor < writes.size(); ++cursor) {
    const Page::Entry& e = writes[cursor];
    PageWrite& w = made.emplace_back();
    w.region = e.region;
    w.rgba.assign(size_t(e.region.width) * size_t(e.region.height) * 4, 0);
    if (e.make) e.make(w.rgba.data());
  }
  return made;
}

}  // namespace engine::ui
