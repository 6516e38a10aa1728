#pragma once
// Pages of RGBA8 pixels that hold every generated picture and every glyph. Regions are packed
// in shelves; a page that is full gives way to a new one.
//
// The pixels live where they are drawn from: in the renderer's textures. The atlas keeps no
// pixels, only each region with the way to make its pixels (a Maker: a glyph's rasteriser, a
// sprite's painter), so a page costs almost nothing here and a headless run, which never draws,
// makes none. A renderer takes the writes it has not had yet (WritesSince, with a cursor of its
// own per page) and gets them made; a renderer that starts later (a new window in the same
// process, a context made again) gets every write from the first, made anew.
#include <algorithm>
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

  struct PageWrite {
    AtlasRegion region;
    std::vector<uint8_t> rgba;  // width * height * 4, row 0 first
  };
  struct Page {
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
    struct Entry {
      AtlasRegion region;
      Maker make;
    };
    std::vector<Entry> writes;  // every write to the page, in order
    // The rows that regions (with their padding) may take so far, from row 0: below them the
    // page is still empty.
    int rowsUsed() const { return std::min(shelfY + shelfHeight, kPageSize); }
  };

  TextureAtlas();
  // A free region of this size (1 pixel of padding is kept around it). Larger than a page: none.
  std::optional<AtlasRegion> Allocate(int width, int height);
  // Whether Allocate can give a region of this size.
  static bool Fits(int width, int height) {
    return width > 0 && height > 0 && width + 2 <= kPageSize && height + 2 <= kPageSize;
  }
  // The region's pixels are made by `make` (a pure function of what it captured) whenever a
  // renderer takes them.
  void WriteLater(const AtlasRegion& region, Maker make);

  int pageCount() const { return int(pages_.size()); }
  const Page& page(int index) const { return pages_[size_t(index)]; }
  // The page's writes from `cursor` on, in order, each made now; `cursor` moves past them. A
  // renderer keeps one cursor per page from 0 and uploads what it gets (everything outside the
  // writes is transparent black).
  std::vector<PageWrite> WritesSince(int index, size_t& cursor) const;
  Vec2 Uv(int page, float x, float y) const { return {x / kPageSize, y / kPageSize}; }
  // A pure white texel (page 0): plain-colour quads sample it.
  Vec2 whiteUv() const { return whiteUv_; }

 private:
  std::vector<Page> pages_;
  Vec2 whiteUv_{0, 0};
};

}  // namespace engine::ui
