#pragma once
// A text label: UTF-8 text in one of the shared fonts, with size, colour, alignment, wrapping,
// vertical overflow, best fit and light rich text (see TextLayout).
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIResources.h"

namespace engine::ui {

class Text final : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  FontStyle font() const { return font_; }
  void SetFont(FontStyle style);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  HorizontalOverflow horizontalOverflow() const { return horizontal_; }
  void SetHorizontalOverflow(HorizontalOverflow o);
  VerticalOverflow verticalOverflow() const { return vertical_; }
  void SetVerticalOverflow(VerticalOverflow o);
  bool bestFit() const { return bestFit_; }
  // Best fit picks the largest whole size between min and max at which the text fits.
  void SetBestFit(bool on, float minSize, float maxSize);
  float bestFitMinSize() const { return minSize_; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  bool richText() const { return richText_; }
  void SetRichText(bool on);

  // The size the text wants: its widest line unwrapped, and its height when wrapped at width.
  // The last two widths asked for are remembered until the text or its size-setting style
  // (font, size, line spacing, rich text) changes; colour, alignment and overflow do not count.
  Vec2 PreferredSize(float wrapWidth = 0) const;
  // After the last mesh build: the size used and the lines shown.
  float usedFontSize() const { return layout_.fontSize; }
  int lineCount() const { return layout_.lineCount; }
  const TextLayoutResult& layout() const { return layout_; }

 protected:
  void PopulateMesh(const Rect& rect, MeshData& mesh) override;

 private:
  TextStyle Style() const;
  template <class T>
  void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    SetVerticesDirty();
  }
  // The same for what decides the text's size.
  template <class T>
  void SetMeasured(T& field, const T& v) {
    if (field == v) return;
    Set(field, v);
    ++measureVersion_;
  }
  std::string text_;
  FontStyle font_ = FontStyle::Regular;
  float fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalOverflow horizontal_ = HorizontalOverflow::Wrap;
  VerticalOverflow vertical_ = VerticalOverflow::Overflow;
  bool bestFit_ = false;
  float minSize_ = 10, maxSize_ = 40;
  float lineSpacing_ = 1;
  bool richText_ = true;
  TextLayoutResult layout_;
  struct Measured {
    uint32_t version = 0;  // measureVersion_ when measured; 0: empty
    float wrapWidth = 0;
    Vec2 size{0, 0};
  };
  uint32_t measureVersion_ = 1;
  mutable Measured measured_[2];
  mutable int nextMeasured_ = 0;
};

}  // namespace engine::ui
