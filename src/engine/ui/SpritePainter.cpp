/*
 * Paints shapes into a canvas of float colours, one pixel at a time. A shape is a distance
 * function, negative inside: Clip limits the pixels visited, Fill turns the distance at a pixel's
 * centre into coverage, and Blend lays the colour over what is there. Later calls therefore cover
 * earlier ones, while VerticalGradient replaces the whole canvas and belongs first. WriteRgba8
 * turns the result into bytes.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine::ui {

namespace {

// Folds the point into one quadrant and measures from the corner arc's centre. The radius is
// capped at half the shorter side: for 20 x 10, a radius of 8 becomes 5, and the middle gives q =
// (-5, 0) and distance -5.
float RoundedRectDistance(Vec2 p, const Rect& r, float radius) {
  Vec2 half = r.size() * 0.5f;
  radius = std::min(radius, std::min(half.x, half.y));
  Vec2 q = glm::abs(p - r.center()) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. Needs a non-empty
// list.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * math::Clamp01(glm::dot(w, e) / glm::dot(e, e));
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // Flips the sign for an edge crossing the point's horizontal line on one side (even-odd rule).
    // Counting one end of the edge but not the other stops a shared vertex from counting twice.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

}  // namespace

SpritePainter::SpritePainter(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), Vec4(1, 1, 1, 0)) {}

// Source-over with colour not premultiplied by alpha: opaque red at coverage 0.5 on an empty pixel
// stays pure red with alpha 0.5. There is no bounds check, so callers must pass a pixel inside the
// canvas.
void SpritePainter::Blend(int x, int y, const Vec4& color, float coverage) {
  float a = color.w * coverage;
  if (a <= 0) return;
  Vec4& dst = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  float outA = a + dst.w * (1 - a);
  Vec3 rgb = (Vec3(color) * a + Vec3(dst) * dst.w * (1 - a)) / std::max(outA, 1e-6f);
  dst = Vec4(rgb, outA);
}

SpritePainter::Span SpritePainter::Clip(const Rect& b, float margin) const {
  // Pixel (x, y) has its centre at (x + 0.5, y + 0.5); taking whole pixels from floor to ceil of
  // the grown box keeps every pixel a centre inside it could have.
  Span s;
  // The upper ends are exclusive. A box from 2.3 to 5.6 with margin 1 visits pixels 1 to 6; one
  // wholly off the canvas leaves the loops nothing to do.
  s.x0 = std::max(0, int(std::floor(b.x - margin)));
  s.y0 = std::max(0, int(std::floor(b.y - margin)));
  s.x1 = std::min(width_, int(std::ceil(b.xMax() + margin)));
  s.y1 = std::min(height_, int(std::ceil(b.yMax() + margin)));
  return s;
}

template <class Distance>
void SpritePainter::Fill(const Span& span, const Distance& distance, const Vec4& color) {
  for (int y = span.y0; y < span.y1; ++y)
    for (int x = span.x0; x < span.x1; ++x) {
      float d = distance(Vec2(float(x) + 0.5f, float(y) + 0.5f));
      // A centre 0.2 outside the edge gets coverage 0.3; half a pixel inside or deeper gets 1.
      Blend(x, y, color, math::Clamp01(0.5f - d));
    }
}

namespace {

// Coverage is 0.5 - distance: a pixel centre farther than half a pixel outside a shape gets none,
// so one pixel around a shape's box is all the anti-aliased edge needs.
constexpr float kEdge = 1;

Rect PointsBounds(const std::vector<Vec2>& points) {
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return Rect::MinMax(lo, hi);
}

Rect CircleBounds(Vec2 c, float radius) { return {c.x - radius, c.y - radius, 2 * radius, 2 * radius}; }

}  // namespace

void SpritePainter::FillDistance(const std::function<float(Vec2)>& distance, const Vec4& color) {
  Fill(Span{0, 0, width_, height_}, distance, color);
}

// The bounds must enclose the shape, since anything more than about a pixel beyond them is cut
// off.
void SpritePainter::FillDistance(const std::function<float(Vec2)>& distance, const Vec4& color, const Rect& bounds) {
  Fill(Clip(bounds, kEdge), distance, color);
}

void SpritePainter::FillRoundedRect(const Rect& r, float radius, const Vec4& color) {
  Fill(
      Clip(r, kEdge), [&](Vec2 p) { return RoundedRectDistance(p, r, radius); }, color);
}

// Shifting by half the thickness and taking the absolute value leaves a band: with thickness 4,
// distances from -4 to 0 count as inside.
void SpritePainter::StrokeRoundedRect(const Rect& r, float radius, float thickness, const Vec4& color) {
  // The stroke lies inside the rectangle's edge.
  Fill(
      Clip(r, kEdge),
      [&](Vec2 p) { return std::abs(RoundedRectDistance(p, r, radius) + thickness * 0.5f) - thickness * 0.5f; }, color);
}

void SpritePainter::FillCircle(Vec2 c, float radius, const Vec4& color) {
  Fill(
      Clip(CircleBounds(c, radius), kEdge), [&](Vec2 p) { return glm::length(p - c) - radius; }, color);
}

void SpritePainter::StrokeCircle(Vec2 c, float radius, float thickness, const Vec4& color) {
  Fill(
      Clip(CircleBounds(c, radius), kEdge),
      [&](Vec2 p) { return std::abs(glm::length(p - c) - radius + thickness * 0.5f) - thickness * 0.5f; }, color);
}

void SpritePainter::FillPolygon(const std::vector<Vec2>& points, const Vec4& color) {
  // Also protects the reads of the first point in PointsBounds and PolygonDistance.
  if (points.size() < 3) return;
  Fill(
      Clip(PointsBounds(points), kEdge), [&](Vec2 p) { return PolygonDistance(p, points); }, color);
}

// Outer and inner corners alternate, starting at the top: 5 points give 10 corners, 36 degrees
// apart. Zero points give an empty list, which FillPolygon ignores.
std::vector<Vec2> SpritePainter::StarPoints(Vec2 c, float outer, float inner, int points) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    float angle = math::kPi * 0.5f + float(i) * math::kPi / float(points);
    float r = i % 2 == 0 ? outer : inner;
    v.push_back(c + Vec2(std::cos(angle), std::sin(angle)) * r);
  }
  return v;
}

void SpritePainter::FillStar(Vec2 c, float outer, float inner, int points, const Vec4& color) {
  FillPolygon(StarPoints(c, outer, inner, points), color);
}

void SpritePainter::StrokePolygon(const std::vector<Vec2>& points, float thickness, const Vec4& color) {
  if (points.size() < 3) return;
  Fill(
      Clip(PointsBounds(points), kEdge),
      [&](Vec2 p) { return std::abs(PolygonDistance(p, points) + thickness * 0.5f) - thickness * 0.5f; }, color);
}

void SpritePainter::RadialGlow(Vec2 c, float radius, float softness, const Vec4& color) {
  const Span s = Clip(CircleBounds(c, radius), kEdge);
  for (int y = s.y0; y < s.y1; ++y)
    for (int x = s.x0; x < s.x1; ++x) {
      float t = 1 - glm::length(Vec2(float(x) + 0.5f, float(y) + 0.5f) - c) / radius;
      // The test keeps negative bases out of pow. Halfway out with softness 2, coverage is 0.25.
      if (t > 0) Blend(x, y, color, std::pow(t, softness));
    }
}

void SpritePainter::VerticalGradient(const Vec4& bottom, const Vec4& top) {
  for (int y = 0; y < height_; ++y) {
    // Sampled at row centres, so 4 rows mix at 0.125, 0.375, 0.625 and 0.875. Row 0 is the bottom.
    Vec4 c = math::Lerp(bottom, top, (float(y) + 0.5f) / float(height_));
    for (int x = 0; x < width_; ++x) pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
  }
}

void SpritePainter::DrawGlyph(const Font& font, uint32_t codepoint, const Rect& box, const Vec4& color) {
  // Rasterise big enough that the glyph's larger side fills the box.
  Font::Bitmap probe = font.Rasterize(codepoint, 100);
  if (probe.alpha.empty()) return;
  // A 50 x 80 probe in a 40 x 40 box gives min(0.8, 0.5) = 0.5, so the glyph is rasterised again
  // at size 50.
  float k = std::min(box.width / float(probe.width), box.height / float(probe.height));
  Font::Bitmap b = font.Rasterize(codepoint, 100 * k);
  if (b.alpha.empty()) return;
  int ox = int(std::lround(box.center().x - float(b.width) * 0.5f));
  int oy = int(std::lround(box.center().y - float(b.height) * 0.5f));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      int px = ox + x, py = oy + y;
      // Glyph pixels bypass Clip, so those off the canvas are dropped here before Blend indexes
      // them.
      if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
      Blend(px, py, color, float(b.alpha[size_t(y) * size_t(b.width) + size_t(x)]) / 255.0f);
    }
}

std::vector<uint8_t> SpritePainter::ToRgba8() const {
  std::vector<uint8_t> out(pixels_.size() * 4);
  WriteRgba8(out.data());
  return out;
}

// The caller's buffer must hold width x height x 4 bytes. Clamping comes before the cast so that
// values above 1 become 255 instead of wrapping.
void SpritePainter::WriteRgba8(uint8_t* out) const {
  for (size_t i = 0; i < pixels_.size(); ++i)
    for (int k = 0; k < 4; ++k) out[i * 4 + size_t(k)] = uint8_t(std::lround(math::Clamp01(pixels_[i][k]) * 255));
}

}  // namespace engine::ui
