/*
 * Builds the mesh of a sprite, or of a plain coloured area when there is none. Setters discard the
 * cached mesh only on a real change, and PopulateMesh then picks one path: nine slices, a partial
 * fill, a cropped cover or a single quad. The paths work in fractions of the sprite from 0 to 1,
 * which UvAt turns into atlas coordinates, so a partial fill uncovers the picture instead of
 * squeezing it. Radial fills are triangle fans around a pivot, cut where the sweep meets the
 * rectangle's edge.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIResources.h"

namespace engine::ui {

void Image::SetSprite(const Sprite* sprite) {
  if (sprite == sprite_) return;
  sprite_ = sprite;
  SetVerticesDirty();
}
void Image::SetSprite(const std::string& name) { SetSprite(UIResources::Get().FindSprite(name)); }
void Image::SetType(Type t) {
  if (t != type_) type_ = t, SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
  if (on != preserveAspect_) preserveAspect_ = on, SetVerticesDirty();
}
void Image::SetCover(bool on) {
  if (on != cover_) cover_ = on, SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
  if (m != fillMethod_) fillMethod_ = m, SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  amount = math::Clamp01(amount);
  // Compared after clamping, so going from 1 to 1.2 rebuilds nothing.
  if (amount != fillAmount_) fillAmount_ = amount, SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
  if (origin != fillOrigin_) fillOrigin_ = origin, SetVerticesDirty();
}
void Image::SetFillClockwise(bool on) {
  if (on != fillClockwise_) fillClockwise_ = on, SetVerticesDirty();
}

int Image::Texture() const { return sprite_ ? sprite_->texture : 0; }

// Without a sprite every corner gets the same white texel, leaving just the vertex colour.
Vec2 Image::UvAt(Vec2 f) const { return sprite_ ? sprite_->UvAt(f) : UIResources::Get().atlas().whiteUv(); }

// Largest centred rectangle with the sprite's aspect: a 200x100 sprite in a 300x100 area keeps
// 200x100 with 50 free on each side.
Rect Image::Drawn(const Rect& rect) const {
  if (!preserveAspect_ || !sprite_ || sprite_->size.x <= 0 || sprite_->size.y <= 0 || rect.height <= 0) return rect;
  float aspect = sprite_->size.x / sprite_->size.y;
  Vec2 size = rect.size();
  if (size.x / size.y > aspect)
    size.x = size.y * aspect;
  else
    size.y = size.x / aspect;
  Vec2 lo = rect.center() - size * 0.5f;
  return {lo.x, lo.y, size.x, size.y};
}

void Image::PopulateMesh(const Rect& rect, MeshData& mesh) {
  // The mesh is built only for drawing: the first picture drawn with a sprite paints it.
  if (sprite_) UIResources::Get().Paint(*sprite_);
  // A sliced image whose sprite has no border falls through to the cover or plain quad below.
  // Slicing takes the full rectangle and ignores preserveAspect.
  if (type_ == Type::Sliced && sprite_ && sprite_->HasBorder()) return Sliced(rect, mesh);
  if (type_ == Type::Filled) return Filled(Drawn(rect), mesh);
  if (cover_ && sprite_ && sprite_->size.x > 0 && sprite_->size.y > 0 && rect.width > 0 && rect.height > 0) {
    // The part of the sprite with the rectangle's shape, as large as it goes, in the middle.
    const float spriteAspect = sprite_->size.x / sprite_->size.y, rectAspect = rect.width / rect.height;
    // A square sprite in a 2:1 rectangle shows (1, 0.5) of itself, so v runs from 0.25 to 0.75.
    const Vec2 shown =
        rectAspect > spriteAspect ? Vec2(1, spriteAspect / rectAspect) : Vec2(rectAspect / spriteAspect, 1);
    const Vec2 lo = Vec2(0.5f) - shown * 0.5f;
    mesh.AddQuad(Texture(), rect, UvAt(lo), UvAt(lo + shown), color());
    return;
  }
  mesh.AddQuad(Texture(), Drawn(rect), UvAt({0, 0}), UvAt({1, 1}), color());
}

void Image::Sliced(const Rect& rect, MeshData& mesh) const {
  const Vec4 b = sprite_->border;  // left, bottom, right, top
  // Borders shrink together when the rectangle is smaller than they are.
  float kx = b.x + b.z > rect.width && b.x + b.z > 0 ? rect.width / (b.x + b.z) : 1;
  float ky = b.y + b.w > rect.height && b.y + b.w > 0 ? rect.height / (b.y + b.w) : 1;
  const float xs[4] = {rect.x, rect.x + b.x * kx, rect.xMax() - b.z * kx, rect.xMax()};
  const float ys[4] = {rect.y, rect.y + b.y * ky, rect.yMax() - b.w * ky, rect.yMax()};
  const Vec2 px = sprite_->size;
  // Texture cuts use the unshrunk borders, so a corner in a small rectangle is squashed, not
  // cropped: borders of 20 + 20 in a width of 30 are drawn 15 wide each.
  const float us[4] = {0, b.x / px.x, 1 - b.z / px.x, 1};
  const float vs[4] = {0, b.y / px.y, 1 - b.w / px.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips slices without area, such as a missing border or a middle that the borders have
      // squeezed out.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad(Texture(), Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), UvAt({us[i], vs[j]}),
                   UvAt({us[i + 1], vs[j + 1]}), color());
    }
}

void Image::Filled(const Rect& rect, MeshData& mesh) const {
  if (fillAmount_ <= 0) return;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    // The same fractions cut both the rectangle and the texture. With origin 1 and amount 0.25, lo
    // is 0.75 and the last quarter shows; other origins grow from the left or bottom.
    Vec2 lo(0), hi(1);
    if (fillOrigin_ == 1)
      lo[axis] = 1 - fillAmount_;
    else
      hi[axis] = fillAmount_;
    Vec2 p0 = rect.min() + lo * rect.size(), p1 = rect.min() + hi * rect.size();
    mesh.AddQuad(Texture(), Rect::MinMax(p0, p1), UvAt(lo), UvAt(hi), color());
    return;
  }
  // A full radial fill needs no fan, and one quad covers it whatever the origin.
  if (fillAmount_ >= 1) {
    mesh.AddQuad(Texture(), rect, UvAt({0, 0}), UvAt({1, 1}), color());
    return;
  }
  Radial(rect, mesh);
}

namespace {

// Where a ray from c (inside or on the rectangle) leaves it.
Vec2 RayExit(const Rect& r, Vec2 c, Vec2 d) {
  // The nearest side the ray heads for decides the exit. Directions almost parallel to an axis
  // skip that axis's sides, which avoids dividing by nearly zero.
  float t = 1e30f;
  if (d.x > 1e-7f) t = std::min(t, (r.xMax() - c.x) / d.x);
  if (d.x < -1e-7f) t = std::min(t, (r.x - c.x) / d.x);
  if (d.y > 1e-7f) t = std::min(t, (r.yMax() - c.y) / d.y);
  if (d.y < -1e-7f) t = std::min(t, (r.y - c.y) / d.y);
  return c + d * std::max(t, 0.0f);
}

Vec2 Dir(float degrees) { return {std::cos(degrees * math::kDeg2Rad), std::sin(degrees * math::kDeg2Rad)}; }

}  // namespace

void Image::Radial(const Rect& rect, MeshData& mesh) const {
  // Wraps any origin into 0 to 3, negatives too: -1 becomes 3.
  const int o = ((fillOrigin_ % 4) + 4) % 4;
  Vec2 c;
  float start, range;
  if (fillMethod_ == FillMethod::Radial360) {
    // Degrees run counterclockwise from the right with y up, so origin 0 starts straight down at
    // 270.
    static const float kStart[4] = {270, 0, 90, 180};
    c = rect.center();
    start = kStart[o];
    range = 360;
  } else {
    float inward;
    if (fillMethod_ == FillMethod::Radial180) {
      static const Vec2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float kInward[4] = {90, 0, 270, 180};
      c = rect.min() + kEdge[o] * rect.size();
      inward = kInward[o];
      range = 180;
    } else {
      static const Vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float kInward[4] = {45, 315, 225, 135};
      c = rect.min() + kCorner[o] * rect.size();
      inward = kInward[o];
      range = 90;
    }
    // Radial90 and 180 sweep across the inside from one edge to the other.
    start = fillClockwise_ ? inward + range * 0.5f : inward - range * 0.5f;
  }
  // For Radial90 at origin 0, clockwise, start is 45 + 45 = 90; an amount of 0.5 sweeps 45 degrees
  // and ends on the 45 degree ray.
  const float sweep = fillAmount_ * range;
  const float sign = fillClockwise_ ? -1.0f : 1.0f;

  std::vector<std::pair<float, Vec2>> points;  // (angle travelled, boundary point)
  points.push_back({0, RayExit(rect, c, Dir(start))});
  const Vec2 corners[4] = {rect.min(), {rect.xMax(), rect.y}, rect.max(), {rect.x, rect.yMax()}};
  for (Vec2 k : corners) {
    Vec2 d = k - c;
    // With Radial90 the pivot is itself a corner and has no direction from itself.
    if (glm::length(d) < 1e-4f) continue;
    float a = std::atan2(d.y, d.x) * math::kRad2Deg;
    // Degrees from start in the fill direction, wrapped to one turn: clockwise from 90, a corner
    // at 45 has travelled 45.
    float travelled = math::Repeat(sign * (a - start), 360);
    // Corners on the first or last ray are left out, as they would add triangles without area.
    if (travelled > 1e-4f && travelled < sweep - 1e-4f) points.push_back({travelled, k});
  }
  points.push_back({sweep, RayExit(rect, c, Dir(start + sign * sweep))});
  // Corners were added in rectangle order, but the fan needs sweep order. The two end points
  // already stand first and last and stay there.
  std::sort(points.begin() + 1, points.end() - 1, [](auto& a, auto& b) { return a.first < b.first; });

  auto vertex = [&](Vec2 p) {
    Vec2 f = rect.width > 0 && rect.height > 0 ? (p - rect.min()) / rect.size() : Vec2(0);
    return UIVertex{p, UvAt(f), color()};
  };
  // Neighbouring points lie on the same side because every corner passed is in the list, so each
  // triangle's outer edge follows the rectangle.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    mesh.AddTriangle(Texture(), vertex(c), vertex(points[i].second), vertex(points[i + 1].second));
}

}  // namespace engine::ui
