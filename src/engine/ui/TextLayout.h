#pragma once
// Lays a text out in a rectangle: UTF-8, kerning, line breaks at spaces (long words break
// anywhere), explicit "\n", alignment, line spacing, vertical truncation and best fit.
//
// Rich text (when on): <b>…</b> bold, <color=#RRGGBB> or <color=#RRGGBBAA>…</color>, and
// <size=N>…</size>. A tag that is not one of these is shown as it is written.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class Font;

struct TextStyle {
  Font* regular = nullptr;
  Font* bold = nullptr;  // falls back to regular
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // false: lines run past the rectangle's width
  bool truncate = false;  // true: lines that do not fit the height are dropped
  bool bestFit = false;   // the largest whole size in [minSize, maxSize] that fits
  float minSize = 10, maxSize = 40;
  float lineSpacing = 1;
  bool richText = true;
  Vec4 color{1, 1, 1, 1};
};

struct GlyphQuad {
  Rect rect;  // in the rectangle's coordinates
  Vec2 uvMin, uvMax;
  int texture = 0;
  Vec4 color;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> glyphs;
  float fontSize = 0;  // the size used (best fit may change it)
  int lineCount = 0;
  Vec2 extent{0, 0};  // width of the longest line, height of all the lines shown
};

class TextLayout {
 public:
  static TextLayoutResult Layout(const std::string& text, const TextStyle& style, const Rect& rect);
  // The size the text wants: unwrapped, or wrapped at wrapWidth when it is above zero.
  static Vec2 PreferredSize(const std::string& text, const TextStyle& style, float wrapWidth = 0);
};

}  // namespace engine::ui
