#pragma once
// Pages of RGBA8 pixels that hold every generated picture and every glyph. Regions are packed
// in shelves; a page that is full gives way to a new one.
//
// The pixels live where they are drawn from: in the renderer's textures. The atlas itself keeps
// only the writes the renderer has not taken yet (TakeWrites), so a page costs no memory here
// once uploaded, and a headless run, which never draws, holds just what it painted. Writes made
// with WriteLater (glyph bitmaps, the white texel) are made only when the renderer takes them.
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
    std::vector<uint8_t> rgba;  // width * height * 4, row 0 first (made, once taken)
    Maker make;                 // for WriteLater, until taken
  };
  struct Page {
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
    std::vector<PageWrite> pending;  // not taken by the renderer yet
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
  // The region's pixels (width * height * 4 bytes, row 0 first).
  void Write(const AtlasRegion& region, std::vector<uint8_t> rgba);
  // The region's pixels are made by `make` when the renderer takes them.
  void WriteLater(const AtlasRegion& region, Maker make);

  int pageCount() const { return int(pages_.size()); }
  const Page& page(int index) const { return pages_[size_t(index)]; }
  // The page's writes since the last call, in order, every one made: the renderer uploads them
  // (everything outside them is transparent black).
  std::vector<PageWrite> TakeWrites(int index);
  Vec2 Uv(int page, float x, float y) const { return {x / kPageSize, y / kPageSize}; }
  // A pure white texel (page 0): plain-colour quads sample it.
  Vec2 whiteUv() const { return whiteUv_; }

 private:
  std::vector<Page> pages_;
  Vec2 whiteUv_{0, 0};
};

}  // namespace engine::ui
