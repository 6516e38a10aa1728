/*
 * Turns a string into positioned glyph quads, or only into its size. Parse decodes the text and
 * resolves tags into a bold, size and colour setting per character; Break places glyphs along a
 * pen and cuts them into lines at a given size; Layout chooses the size, drops lines when
 * truncating and aligns the rest. Glyph positions stay relative to their line until that last
 * step, so best fit can run Break repeatedly.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>
#include <cstdlib>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {

struct StyledChar {
  uint32_t cp;
  bool bold;
  float size;  // 0: the style's size
  Vec4 color;
};

// Leaves out untouched on failure, and alpha at 1 when only six digits are given. Each digit pair
// becomes a fraction of 255: "80" gives 8 * 16 + 0 = 128, about 0.5.
bool ParseHexColor(std::u32string_view hex, Vec4& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  float c[4] = {1, 1, 1, 1};
  for (size_t k = 0; k < hex.size() / 2; ++k) {
    int v = 0;
    for (size_t j = 0; j < 2; ++j) {
      char32_t ch = hex[k * 2 + j];
      int d = ch >= '0' && ch <= '9'   ? int(ch - '0')
              : ch >= 'a' && ch <= 'f' ? int(ch - 'a' + 10)
              : ch >= 'A' && ch <= 'F' ? int(ch - 'A' + 10)
                                       : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    c[k] = float(v) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

std::vector<StyledChar> Parse(const std::string& text, const TextStyle& style) {
  std::u32string s = DecodeUtf8(text);
  std::vector<StyledChar> out;
  out.reserve(s.size());
  int boldDepth = 0;
  // The bottom entries are the label's own colour and the size 0, and closing tags never pop them,
  // so back() is valid throughout. A closing colour or size tag with nothing open is shown as
  // text, while a spare closing bold tag is swallowed.
  std::vector<Vec4> colors{style.color};
  std::vector<float> sizes{0};
  for (size_t i = 0; i < s.size(); ++i) {
    if (style.richText && s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::u32string::npos) {
        std::u32string_view tag(s.data() + i + 1, close - i - 1);
        bool known = true;
        Vec4 color;
        if (tag == U"b") {
          ++boldDepth;
        } else if (tag == U"/b") {
          boldDepth = std::max(0, boldDepth - 1);
        } else if (tag.starts_with(U"color=#") && ParseHexColor(tag.substr(7), color)) {
          // Multiplying by the label's alpha lets a fading label fade its coloured parts too.
          colors.push_back(Vec4(Vec3(color), color.w * style.color.w));
        } else if (tag == U"/color" && colors.size() > 1) {
          colors.pop_back();
        } else if (tag.starts_with(U"size=") && tag.size() > 5) {
          // strtod needs a terminated string, and the *end test rejects leftovers: "20" is a size,
          // "20px" leaves the tag visible.
          std::string digits = EncodeUtf8(tag.substr(5));
          char* end = nullptr;
          double v = std::strtod(digits.c_str(), &end);
          if (end && *end == 0 && v > 0)
            sizes.push_back(float(v));
          else
            known = false;
        } else if (tag == U"/size" && sizes.size() > 1) {
          sizes.pop_back();
        } else {
          known = false;
        }
        if (known) {
          i = close;
          continue;
        }
      }
    }
    out.push_back({uint32_t(s[i]), boldDepth > 0, sizes.back(), colors.back()});
  }
  return out;
}

struct Placed {
  const Font::Glyph* glyph;
  float x;      // pen position from the line's start
  float scale;  // size / base size of the glyph's font
  Vec4 color;
};

struct Line {
  size_t begin = 0, end = 0;  // into the placed glyphs
  float width = 0;
  float height = 0;
  float ascent = 0;
};

struct Lines {
  std::vector<Placed> placed;
  std::vector<Line> lines;
  float height = 0, width = 0;
};

// Breaks the text into lines at this size; maxWidth <= 0 means no wrapping.
Lines Break(const std::vector<StyledChar>& chars, const TextStyle& style, float size, float maxWidth) {
  Lines out;
  out.placed.reserve(chars.size());
  Font* regular = style.regular;
  Font* bold = style.bold ? style.bold : style.regular;
  const float baseScale = size / regular->basePixels();
  const float defaultHeight = regular->lineHeight() * baseScale * style.lineSpacing;
  const float defaultAscent = regular->ascent() * baseScale;

  Line line{0, 0, 0, defaultHeight, defaultAscent};
  size_t lastSpace = SIZE_MAX;  // placed index of the last space on this line
  float pen = 0;
  const Font::Glyph* prev = nullptr;
  auto finish = [&](size_t end, float width) {
    line.end = end;
    line.width = width;
    out.lines.push_back(line);
    out.height += line.height;
    out.width = std::max(out.width, width);
    line = Line{end, end, 0, defaultHeight, defaultAscent};
    lastSpace = SIZE_MAX;
    pen = 0;
    prev = nullptr;
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    const StyledChar& c = chars[i];
    // A newline ends the line even when it is empty, so "a\n" yields two lines, the second at the
    // default height.
    if (c.cp == '\n') {
      finish(out.placed.size(), pen);
      continue;
    }
    if (c.cp == '\r') continue;
    Font* font = c.bold ? bold : regular;
    const Font::Glyph* g = font->GetGlyph(c.cp);
    if (!g) g = font->GetGlyph('?');
    if (!g) continue;
    const float charSize = c.size > 0 ? c.size : size;
    const float scale = charSize / font->basePixels();
    float kern = prev && prev->owner == g->owner ? font->Kerning(*prev, *g) * scale : 0;
    float x = pen + kern;
    // Spaces never start a break, so they may hang past the edge, and a wrapped line keeps at
    // least one glyph, however wide, which guarantees progress. With advances of 10, no kerning
    // and a maxWidth of 60, "aaa bbb" breaks at the last b (60 + 10 > 60.01): the first line ends
    // with width 30, the space left out, and two b's restart at 0 and 10, putting the third at 20.
    if (maxWidth > 0 && c.cp != ' ' && x + g->advance * scale > maxWidth + 0.01f && out.placed.size() > line.begin) {
      if (lastSpace != SIZE_MAX) {
        // Break after the last space: the glyphs after it move to the next line.
        std::vector<Placed> carry(out.placed.begin() + std::ptrdiff_t(lastSpace + 1), out.placed.end());
        float spaceX = out.placed[lastSpace].x;
        out.placed.resize(lastSpace + 1);
        finish(out.placed.size(), spaceX);
        for (Placed p : carry) {
          p.x = pen;
          pen += p.glyph->advance * p.scale;
          out.placed.push_back(p);
        }
        prev = out.placed.size() > line.begin ? out.placed.back().glyph : nullptr;
        x = pen + (prev && prev->owner == g->owner ? font->Kerning(*prev, *g) * scale : 0);
      } else {
        finish(out.placed.size(), pen);
        x = 0;
      }
    }
    // Taking the maximum lets a size tag make its line taller, while smaller text keeps the
    // default height.
    if (c.size > 0) {
      line.height = std::max(line.height, font->lineHeight() * scale * style.lineSpacing);
      line.ascent = std::max(line.ascent, font->ascent() * scale);
    }
    if (c.cp == ' ') lastSpace = out.placed.size();
    out.placed.push_back({g, x, scale, c.color});
    pen = x + g->advance * scale;
    prev = g;
  }
  // The last line's trailing spaces do not count towards its width.
  float width = pen;
  finish(out.placed.size(), width);
  return out;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const std::string& text, const TextStyle& style, const Rect& rect) {
  TextLayoutResult result;
  if (!style.regular || text.empty()) {
    result.fontSize = style.fontSize;
    return result;
  }
  std::vector<StyledChar> chars = Parse(text, style);
  // Break reads 0 as no wrapping, so a collapsed rectangle is given a width of 1 to keep wrapping
  // on.
  const float wrapWidth = style.wrap ? std::max(rect.width, 1.0f) : 0;

  float size = style.fontSize;
  Lines lines;
  if (style.bestFit) {
    int lo = int(std::ceil(style.minSize)), hi = int(std::floor(style.maxSize));
    lo = std::max(lo, 1);
    hi = std::max(hi, lo);
    auto fits = [&](const Lines& l) {
      return l.height <= rect.height + 0.01f && (style.wrap || l.width <= rect.width + 0.01f);
    };
    // The largest size that fits; the smallest allowed when none does.
    size = float(lo);
    lines = Break(chars, style, size, wrapWidth);
    if (fits(lines)) {
      while (lo < hi) {
        // Rounding mid up makes lo = mid advance even when hi is lo + 1; otherwise the loop would
        // not end. From 10 to 40 it tries 25, then 33 if that fits. The search relies on a text
        // that fits at one size also fitting at smaller ones.
        int mid = (lo + hi + 1) / 2;
        Lines trial = Break(chars, style, float(mid), wrapWidth);
        if (fits(trial)) {
          lo = mid;
          lines = std::move(trial);
        } else {
          hi = mid - 1;
        }
      }
      size = float(lo);
      lines = Break(chars, style, size, wrapWidth);
    }
  } else {
    lines = Break(chars, style, size, wrapWidth);
  }

  size_t shown = lines.lines.size();
  float height = lines.height;
  if (style.truncate) {
    float h = 0;
    shown = 0;
    for (const Line& l : lines.lines) {
      if (h + l.height > rect.height + 0.01f) break;
      h += l.height;
      ++shown;
    }
    // Alignment below then uses only the kept lines: at 40 each in a height of 100, two remain and
    // height is 80.
    height = h;
  }

  const Vec2 frac = AnchorFraction(style.alignment);
  // y grows upwards. In a rectangle topped at 100 and 100 high, a text 40 high set in the middle
  // starts at 100 - 60 * 0.5 = 70. Taller text makes the difference negative and, in the middle,
  // spills equally above and below.
  float top = rect.yMax() - (rect.height - height) * (1 - frac.y);
  result.fontSize = size;
  result.lineCount = int(shown);
  for (size_t li = 0; li < shown; ++li) {
    const Line& l = lines.lines[li];
    const float baseline = top - l.ascent;
    const float x0 = rect.x + (rect.width - l.width) * frac.x;
    for (size_t i = l.begin; i < l.end; ++i) {
      const Placed& p = lines.placed[i];
      const Font::Glyph& g = *p.glyph;
      if (g.size.x <= 0) continue;
      result.glyphs.push_back(
          {{x0 + p.x + g.offset.x * p.scale, baseline + g.offset.y * p.scale, g.size.x * p.scale, g.size.y * p.scale},
           g.uvMin,
           g.uvMax,
           g.texture,
           p.color});
    }
    result.extent.x = std::max(result.extent.x, l.width);
    top -= l.height;
  }
  result.extent.y = height;
  return result;
}

Vec2 TextLayout::PreferredSize(const std::string& text, const TextStyle& style, float wrapWidth) {
  if (!style.regular || text.empty()) return {0, 0};
  Lines lines = Break(Parse(text, style), style, style.fontSize, wrapWidth);
  return {lines.width, lines.height};
}

}  // namespace engine::ui
