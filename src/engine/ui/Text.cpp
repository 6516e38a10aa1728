/*
 * Each setter compares before it stores, so an unchanged value neither dirties the mesh nor ages
 * the remembered sizes. Drawing and measuring both gather the fields into one TextStyle for
 * TextLayout; PopulateMesh also keeps the result, which the size and line accessors read until the
 * next build.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

void Text::SetText(const std::string& text) { SetMeasured(text_, text); }
void Text::SetFont(FontStyle style) { SetMeasured(font_, style); }
void Text::SetFontSize(float size) { SetMeasured(fontSize_, size); }
void Text::SetAlignment(TextAnchor a) { Set(alignment_, a); }
void Text::SetHorizontalOverflow(HorizontalOverflow o) { Set(horizontal_, o); }
void Text::SetVerticalOverflow(VerticalOverflow o) { Set(vertical_, o); }
void Text::SetBestFit(bool on, float minSize, float maxSize) {
  // Set rather than SetMeasured: preferred sizes are taken at fontSize_ and ignore best fit.
  Set(bestFit_, on);
  Set(minSize_, minSize);
  Set(maxSize_, maxSize);
}
void Text::SetLineSpacing(float s) { SetMeasured(lineSpacing_, s); }
void Text::SetRichText(bool on) { SetMeasured(richText_, on); }

TextStyle Text::Style() const {
  UIResources& res = UIResources::Get();
  TextStyle s;
  s.regular = res.font(font_);
  // Bold tags switch the font only in a Regular label; the other styles keep their own font.
  s.bold = font_ == FontStyle::Regular ? res.font(FontStyle::Bold) : s.regular;
  s.fontSize = fontSize_;
  s.alignment = alignment_;
  s.wrap = horizontal_ == HorizontalOverflow::Wrap;
  s.truncate = vertical_ == VerticalOverflow::Truncate;
  s.bestFit = bestFit_;
  s.minSize = minSize_;
  s.maxSize = maxSize_;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.color = color();
  return s;
}

Vec2 Text::PreferredSize(float wrapWidth) const {
  for (const Measured& m : measured_)
    if (m.version == measureVersion_ && m.wrapWidth == wrapWidth) return m.size;
  // The version starts at 1, so a slot still at 0 does not match. A miss overwrites the slot
  // filled longer ago.
  Measured& m = measured_[nextMeasured_];
  nextMeasured_ = 1 - nextMeasured_;
  m = {measureVersion_, wrapWidth, TextLayout::PreferredSize(text_, Style(), wrapWidth)};
  return m.size;
}

void Text::PopulateMesh(const Rect& rect, MeshData& mesh) {
  layout_ = TextLayout::Layout(text_, Style(), rect);
  for (const GlyphQuad& g : layout_.glyphs) mesh.AddQuad(g.texture, g.rect, g.uvMin, g.uvMax, g.color);
}

}  // namespace engine::ui
