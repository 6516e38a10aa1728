#pragma once
// A TrueType font read with stb_truetype. Glyphs are rasterised once, at the font's base pixel
// size, into the shared atlas and scaled when drawn; a character is baked the first time it is
// asked for (measured or drawn). Baking takes the glyph's
// metrics and its place in the atlas at once; the bitmap itself is made when a renderer first
// needs the atlas page (TextureAtlas::WriteLater), so measuring text never rasterises. Metrics are in pixels at
// the base size: multiply by (size / basePixels()) for another size.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/TextureAtlas.h"

namespace engine::ui {

class Font {
 public:
  struct Glyph {
    int index = 0;      // glyph index in its font
    float advance = 0;  // pen advance
    Vec2 offset{0, 0};  // lower-left of the bitmap from the pen on the baseline (y up)
    Vec2 size{0, 0};    // bitmap size; zero for blanks
    int texture = 0;
    Vec2 uvMin{0, 0}, uvMax{0, 0};
    const Font* owner = nullptr;  // the font that drew it (this one or the fallback)
  };

  // Null, with an error naming the file, when it cannot be read or is not a font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file, TextureAtlas& atlas, float basePixels = 48);
  ~Font();

  const std::string& name() const { return name_; }
  float basePixels() const { return basePixels_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

  bool HasGlyph(uint32_t codepoint) const;
  // The glyph, from this font or else from the fallback; null when neither has it.
  const Glyph* GetGlyph(uint32_t codepoint);
  // Extra advance between two glyphs of this font (from a table built when the font loads).
  float Kerning(const Glyph& left, const Glyph& right) const;
  // Characters this font lacks are looked up here (the icon font, for icons inside text).
  void SetFallback(Font* fallback) { fallback_ = fallback; }

  // An alpha bitmap (width * height bytes, bottom row first) of one glyph at any pixel size,
  // for generated pictures. Empty when the font lacks the character.
  struct Bitmap {
    int width = 0, height = 0;
    Vec2 offset{0, 0};  // lower-left from the pen on the baseline
    std::vector<uint8_t> alpha;
  };
  Bitmap Rasterize(uint32_t codepoint, float pixels) const;

 private:
  Font() = default;
  const Glyph* Bake(uint32_t codepoint);
  // The kerning pairs the font lists into kerning_: those of the 'kern' table stb_truetype reads
  // (version 0) and of the Apple-style one (version 1.0) it does not; of the latter's class
  // array only where it starts (it is read pair by pair, not spread into some ten thousand pairs).
  void BuildKerningTable();
  void ReadAppleKerning();
  // The class array's value for a glyph pair. Pairs of which one side has class 0 get one only
  // from a font whose array gives such pairs a value (classZeroKerns_).
  int ClassKerning(int left, int right) const;

  struct Impl;
  std::shared_ptr<Impl> impl_;  // shared with the atlas's owed glyph bitmaps
  std::string name_;
  TextureAtlas* atlas_ = nullptr;
  float basePixels_ = 48, scale_ = 1;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  Font* fallback_ = nullptr;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::unordered_map<uint32_t, int32_t> kerning_;  // listed pairs: (left << 16 | right) glyph indices -> units
  size_t kernClassTable_ = 0;                      // Apple class-based subtable start, 0 if none
  bool classZeroKerns_ = false;
  bool gposKerning_ = false;  // kerning in the GPOS table: stb_truetype asked pair by pair
};

}  // namespace engine::ui
