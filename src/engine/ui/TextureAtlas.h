#pragma once
// Pages of RGBA8 pixels that hold every generated picture and every glyph. Regions are packed
// in shelves; a page that is full gives way to a new one. Each page counts its changes so a
// renderer knows when to upload it again (glyphs can be added while the game runs).
//
// Pixels cost only where something draws: a page's memory is taken at its first write, and
// writes made with WriteLater (glyph bitmaps, the white texel) run when a renderer first asks
// for the page (Ready). A headless run, which never draws, allocates and fills no page at all.
#include <cstdint>
#include <functional>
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
  // Fills a region's width * height * 4 bytes, row 0 first.
  using Maker = std::function<void(uint8_t* rgba)>;

  struct Page {
    std::vector<uint8_t> rgba;  // kPageSize * kPageSize * 4, row 0 first; empty until first written
    uint32_t version = 0;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
    std::vector<std::pair<AtlasRegion, Maker>> owed;  // WriteLater's, not run yet
  };

  TextureAtlas();
  // A free region of this size (1 pixel of padding is kept around it). Larger than a page: none.
  std::optional<AtlasRegion> Allocate(int width, int height);
  // Copies rgba (width * height * 4 bytes) into the region.
  void Write(const AtlasRegion& region, const uint8_t* rgba);
  // The region's pixels are made by `make` when the page is first needed (see Ready).
  void WriteLater(const AtlasRegion& region, Maker make);

  int pageCount() const { return int(pages_.size()); }
  // The page as written so far.
  const Page& page(int index) const { return pages_[size_t(index)]; }
  // The page with every write it is owed done: what a renderer uploads.
  const Page& Ready(int index);
  Vec2 Uv(int page, float x, float y) const { return {x / kPageSize, y / kPageSize}; }
  // A pure white texel (page 0): plain-colour quads sample it.
  Vec2 whiteUv() const { return whiteUv_; }

 private:
  void Touch(Page& p);

  std::vector<Page> pages_;
  Vec2 whiteUv_{0, 0};
};

}  // namespace engine::ui
