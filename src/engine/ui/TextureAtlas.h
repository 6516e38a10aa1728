#pragma once
// Pages of RGBA8 pixels that hold every generated picture and every glyph. Regions are packed
// in shelves; a page that is full gives way to a new one. Each page counts its changes so a
// renderer knows when to upload it again (glyphs can be added while the game runs).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine::ui {

struct AtlasRegion {
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;  // pixels; y grows with the page's rows
};

class TextureAtlas {
 public:
  static constexpr int kPageSize = 1024;

  struct Page {
    std::vector<uint8_t> rgba;  // kPageSize * kPageSize * 4, row 0 first
    uint32_t version = 0;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
  };

  TextureAtlas();
  // A free region of this size (1 pixel of padding is kept around it). Larger than a page: none.
  std::optional<AtlasRegion> Allocate(int width, int height);
  // Copies rgba (width * height * 4 bytes) into the region.
  void Write(const AtlasRegion& region, const uint8_t* rgba);

  int pageCount() const { return int(pages_.size()); }
  const Page& page(int index) const { return pages_[size_t(index)]; }
  Vec2 Uv(int page, float x, float y) const { return {x / kPageSize, y / kPageSize}; }
  // A pure white texel (page 0): plain-colour quads sample it.
  Vec2 whiteUv() const { return whiteUv_; }

 private:
  std::vector<Page> pages_;
  Vec2 whiteUv_{0, 0};
};

}  // namespace engine::ui
