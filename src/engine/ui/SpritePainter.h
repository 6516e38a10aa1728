#pragma once
// A small CPU canvas for generated pictures (panels, frames, glows, stars, icons...). Shapes are
// drawn with anti-aliased edges from signed distances and blended "over" what is there.
// Coordinates are pixels with y up; row 0 of the result is the bottom row, as the atlas wants.
//
// Each shape visits only the pixels of its own bounding box (plus the one-pixel edge the
// anti-aliasing reaches), so a one-pixel star on a large picture costs a few pixels, not the
// whole canvas.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Font;

class SpritePainter {
 public:
  SpritePainter(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Any shape given as a signed distance (negative inside) from a pixel centre, over the whole
  // canvas (or only the pixels of `bounds`, when the shape lies within it).
  void FillDistance(const std::function<float(Vec2)>& distance, const Vec4& color);
  void FillDistance(const std::function<float(Vec2)>& distance, const Vec4& color, const Rect& bounds);
  void FillRoundedRect(const Rect& r, float radius, const Vec4& color);
  void StrokeRoundedRect(const Rect& r, float radius, float thickness, const Vec4& color);
  void FillCircle(Vec2 center, float radius, const Vec4& color);
  void StrokeCircle(Vec2 center, float radius, float thickness, const Vec4& color);
  // A simple polygon, points in either winding.
  void FillPolygon(const std::vector<Vec2>& points, const Vec4& color);
  // A star of `points` tips, the first pointing up.
  void FillStar(Vec2 center, float outerRadius, float innerRadius, int points, const Vec4& color);
  // The outline of a polygon, drawn inside its edge.
  void StrokePolygon(const std::vector<Vec2>& points, float thickness, const Vec4& color);
  static std::vector<Vec2> StarPoints(Vec2 center, float outerRadius, float innerRadius, int points);
  // Opacity falling from the centre to zero at the radius (softness: exponent of the falloff).
  void RadialGlow(Vec2 center, float radius, float softness, const Vec4& color);
  // Colours from bottom to top across the whole canvas.
  void VerticalGradient(const Vec4& bottom, const Vec4& top);
  // A glyph scaled to fit inside the rectangle, centred.
  void DrawGlyph(const Font& font, uint32_t codepoint, const Rect& box, const Vec4& color);

  Vec4 Pixel(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
  std::vector<uint8_t> ToRgba8() const;
  // The same into `out`, width * height * 4 bytes.
  void WriteRgba8(uint8_t* out) const;

 private:
  struct Span {
    int x0, y0, x1, y1;  // pixels [x0, x1) x [y0, y1)
  };
  // The canvas pixels whose centres lie within `bounds` grown by `margin`.
  Span Clip(const Rect& bounds, float margin) const;
  template <class Distance>
  void Fill(const Span& span, const Distance& distance, const Vec4& color);
  void Blend(int x, int y, const Vec4& color, float coverage);
  int width_, height_;
  std::vector<Vec4> pixels_;
};

}  // namespace engine::ui
