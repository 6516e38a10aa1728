#include "engine/ui/Font.h"

#include <cstring>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/log/Log.h"

namespace engine::ui {

struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, TextureAtlas& atlas, float basePixels) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::Error("cannot read font ", file.string());
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->impl_ = std::make_shared<Impl>();
  auto& data = font->impl_->data;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->impl_->info, data.data(), offset)) {
    log::Error("not a TrueType font: ", file.string());
    return nullptr;
  }
  font->name_ = file.stem().string();
  font->atlas_ = &atlas;
  font->basePixels_ = basePixels;
  font->scale_ = stbtt_ScaleForMappingEmToPixels(&font->impl_->info, basePixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font->impl_->info, &ascent, &descent, &gap);
  font->ascent_ = float(ascent) * font->scale_;
  font->descent_ = float(descent) * font->scale_;
  font->lineGap_ = float(gap) * font->scale_;
  font->BuildKerningTable();
  // Glyphs are baked as text first asks for them: a bake is only the glyph's metrics and its
  // place in the atlas (its bitmap is made when the renderer takes it), so baking every Latin-1
  // glyph up front saved no wait and filled half the atlas page with letters never drawn.
  return font;
}

bool Font::HasGlyph(uint32_t codepoint) const { return stbtt_FindGlyphIndex(&impl_->info, int(codepoint)) != 0; }

const Font::Glyph* Font::GetGlyph(uint32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return &it->second;
  if (HasGlyph(codepoint)) return Bake(codepoint);
  if (fallback_ && fallback_ != this && fallback_->HasGlyph(codepoint)) {
    const Glyph* g = fallback_->GetGlyph(codepoint);
    if (!g) return nullptr;
    // Scale the fallback's glyph to this font's base size so the text stays one size.
    Glyph copy = *g;
    float k = basePixels_ / fallback_->basePixels_;
    copy.advance *= k;
    copy.offset *= k;
    copy.size *= k;
    return &glyphs_.emplace(codepoint, copy).first->second;
  }
  return nullptr;
}

const Font::Glyph* Font::Bake(uint32_t codepoint) {
  const stbtt_fontinfo* info = &impl_->info;
  Glyph g;
  g.owner = this;
  g.index = stbtt_FindGlyphIndex(info, int(codepoint));
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(info, g.index, &advance, &lsb);
  g.advance = float(advance) * scale_;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info, g.index, scale_, scale_, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w > 0 && h > 0) {
    if (auto region = atlas_->Allocate(w, h)) {
      atlas_->WriteLater(*region, [impl = impl_, w, h, scale = scale_, index = g.index](uint8_t* rgba) {
        std::vector<uint8_t> alpha(size_t(w) * size_t(h));
        stbtt_MakeGlyphBitmap(&impl->info, alpha.data(), w, h, w, scale, scale, index);
        // stb writes the top row first; the atlas wants the bottom first.
        for (int row = 0; row < h; ++row)
          for (int col = 0; col < w; ++col) {
            uint8_t* px = &rgba[(size_t(row) * size_t(w) + size_t(col)) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = alpha[size_t(h - 1 - row) * size_t(w) + size_t(col)];
          }
      });
      g.texture = region->page;
      g.uvMin = atlas_->Uv(region->page, float(region->x), float(region->y));
      g.uvMax = atlas_->Uv(region->page, float(region->x + w), float(region->y + h));
      g.offset = {float(x0), float(-y1)};
      g.size = {float(w), float(h)};
    } else {
      log::Warning("glyph ", codepoint, " of ", name_, " does not fit the atlas");
    }
  }
  return &glyphs_.emplace(codepoint, g).first->second;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
  if (left.owner != this || right.owner != this) return 0;
  int units = 0;
  if (auto it = kerning_.find(uint32_t(left.index) << 16 | uint32_t(right.index)); it != kerning_.end())
    units = it->second;
  if (gposKerning_) units += stbtt_GetGlyphKernAdvance(&impl_->info, left.index, right.index);
  units += ClassKerning(left.index, right.index);
  return float(units) * scale_;
}

namespace {

uint16_t U16(const std::vector<unsigned char>& d, size_t at) {
  return at + 2 <= d.size() ? uint16_t(d[at] << 8 | d[at + 1]) : 0;
}
uint32_t U32(const std::vector<unsigned char>& d, size_t at) { return uint32_t(U16(d, at)) << 16 | U16(d, at + 2); }
uint32_t PairKey(int left, int right) { return uint32_t(left) << 16 | uint32_t(right); }

}  // namespace

void Font::BuildKerningTable() {
  const stbtt_fontinfo& info = impl_->info;
  // stb_truetype reads GPOS kerning first and the version 0 'kern' table only without it; a
  // GPOS table cannot be listed, so such a font is asked pair by pair.
  gposKerning_ = info.gpos != 0;
  if (!gposKerning_) {
    std::vector<stbtt_kerningentry> pairs(size_t(std::max(0, stbtt_GetKerningTableLength(&info))));
    const int n = stbtt_GetKerningTable(&info, pairs.data(), int(pairs.size()));
    for (int i = 0; i < n; ++i)
      kerning_[PairKey(pairs[size_t(i)].glyph1, pairs[size_t(i)].glyph2)] = pairs[size_t(i)].advance;
  }
  ReadAppleKerning();
  std::erase_if(kerning_, [](const auto& entry) { return entry.second == 0; });
}

void Font::ReadAppleKerning() {
  const auto& d = impl_->data;
  size_t table = 0;
  for (size_t i = 0, n = U16(d, 4); i < n; ++i)
    if (std::memcmp(&d[std::min(d.size() - 4, 12 + 16 * i)], "kern", 4) == 0) table = U32(d, 12 + 16 * i + 8);
  if (table == 0 || U32(d, table) != 0x00010000) return;  // none, or the kind stb_truetype reads
  std::unordered_map<uint32_t, int16_t> listed;           // a pair listed twice keeps its last value
  size_t at = table + 8;
  for (uint32_t t = 0, n = U32(d, table + 4); t < n && at + 8 <= d.size(); ++t) {
    const uint32_t length = U32(d, at);
    const uint16_t coverage = U16(d, at + 4);
    const bool horizontal = (coverage & 0xE000) == 0;  // not vertical, cross-stream or variation
    if (horizontal && (coverage & 0xFF) == 0) {
      for (size_t p = 0, pairs = U16(d, at + 8); p < pairs; ++p) {
        size_t e = at + 16 + p * 6;
        listed[PairKey(U16(d, e), U16(d, e + 2))] = int16_t(U16(d, e + 4));
      }
    } else if (horizontal && (coverage & 0xFF) == 2) {
      kernClassTable_ = at;
    }
    if (length == 0) break;
    at += length;
  }
  for (const auto& [key, units] : listed) kerning_[key] += units;
  if (kernClassTable_ == 0) return;

  // Pairs of which one side has class 0 read the array's first row or column; fonts leave those
  // empty, and only one that does not is asked for them (ClassKerning).
  const size_t s = kernClassTable_ + 8;  // after length, coverage and tuple index
  const size_t arrayStart = U16(d, s + 6);
  auto cell = [&](size_t l, size_t r) {
    const size_t where = kernClassTable_ + l + r;
    return where + 2 <= d.size() && l >= arrayStart ? int16_t(U16(d, where)) : int16_t(0);
  };
  auto classZeroValued = [&](size_t tableOffset, bool leftSide) {
    const size_t base = kernClassTable_ + tableOffset;
    for (size_t g = 0, count = U16(d, base + 2); g < count; ++g)
      if (const uint16_t c = U16(d, base + 4 + g * 2); c != 0 && (leftSide ? cell(c, 0) : cell(0, c)) != 0) return true;
    return false;
  };
  classZeroKerns_ = classZeroValued(U16(d, s + 2), true) || classZeroValued(U16(d, s + 4), false);
}

int Font::ClassKerning(int left, int right) const {
  if (kernClassTable_ == 0) return 0;
  const auto& d = impl_->data;
  const size_t s = kernClassTable_ + 8;  // after length, coverage and tuple index
  // Class tables give byte offsets: the left one from the subtable's start (row), the right one
  // within the row; their sum points at the value. A glyph outside a class table has class 0.
  auto classOf = [&](size_t table, int glyph) -> size_t {
    const size_t base = kernClassTable_ + table;
    const int first = U16(d, base), count = U16(d, base + 2);
    return glyph >= first && glyph < first + count ? U16(d, base + 4 + size_t(glyph - first) * 2) : 0;
  };
  const size_t l = classOf(U16(d, s + 2), left), r = classOf(U16(d, s + 4), right);
  if (l == 0 && r == 0) return 0;
  if ((l == 0 || r == 0) && !classZeroKerns_) return 0;
  const size_t at = kernClassTable_ + l + r;
  return at + 2 <= d.size() && l >= U16(d, s + 6) ? int16_t(U16(d, at)) : 0;
}

Font::Bitmap Font::Rasterize(uint32_t codepoint, float pixels) const {
  Bitmap b;
  const stbtt_fontinfo* info = &impl_->info;
  int index = stbtt_FindGlyphIndex(info, int(codepoint));
  if (index == 0) return b;
  float scale = stbtt_ScaleForMappingEmToPixels(info, pixels);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info, index, scale, scale, &x0, &y0, &x1, &y1);
  b.width = x1 - x0;
  b.height = y1 - y0;
  if (b.width <= 0 || b.height <= 0) return Bitmap{};
  std::vector<uint8_t> top(size_t(b.width) * size_t(b.height));
  stbtt_MakeGlyphBitmap(info, top.data(), b.width, b.height, b.width, scale, scale, index);
  b.alpha.resize(top.size());
  for (int row = 0; row < b.height; ++row)
    std::copy_n(&top[size_t(b.height - 1 - row) * size_t(b.width)], b.width, &b.alpha[size_t(row) * size_t(b.width)]);
  b.offset = {float(x0), float(-y1)};
  return b;
}

}  // namespace engine::ui
