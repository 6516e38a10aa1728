/*
 * Collects vertices and indices until Build copies them into a mesh, which leaves the builder
 * usable for more. Boxes, quads and cylinders end in Triangle, which gives each facet three
 * vertices of its own; Sphere goes through SmoothVertex and Indices, so its triangles share
 * vertices. Both paths apply the transform set at the time of the call, so SetTransform has to
 * come before the shape it places.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <utility>

namespace engine {

Vec2 MeshBuilder::ProjectUv(const Vec3& p, const Vec3& n) const {
  Vec3 a = glm::abs(n);
  // Drops the axis the normal leans on most, so the texture is least stretched. With uvScale 0.5,
  // one unit of length spans 2 repeats.
  Vec2 uv = a.x >= a.y && a.x >= a.z ? Vec2(p.z, p.y) : (a.y >= a.z ? Vec2(p.x, p.z) : Vec2(p.x, p.y));
  return uv / uvScale;
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, const Vec4& color) {
  a = Vec3(xf_ * Vec4(a, 1));
  b = Vec3(xf_ * Vec4(b, 1));
  c = Vec3(xf_ * Vec4(c, 1));
  // Taken after the transform, so the normal fits the placed corners even under uneven scaling; a
  // mirroring transform turns the facet round.
  Vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  if (len < 1e-12f) return;  // degenerate: nothing to see
  n /= len;
  const uint32_t base = uint32_t(vertices_.size());
  for (const Vec3& p : {a, b, c}) vertices_.push_back({p, n, ProjectUv(p, n), color});
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec4& color) {
  Triangle(a, b, c, color);
  Triangle(a, c, d, color);
}

void MeshBuilder::QuadFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& outward, const Vec4& color) {
  // Swapping b and d reverses the winding but keeps the same outline and diagonal.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, d);
  Quad(a, b, c, d, color);
}

void MeshBuilder::Box(const Vec3& center, const Vec3& size, const Vec4& color) {
  const Vec3 h = size * 0.5f;
  auto p = [&](float x, float y, float z) { return center + Vec3(x * h.x, y * h.y, z * h.z); };
  Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color);      // +z
  Quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color);  // -z
  Quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), color);      // +x
  Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color);  // -x
  Quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), color);      // +y
  Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color);  // -y
}

void MeshBuilder::Cylinder(float r0, float r1, float height, int segments, const Vec4& color, bool caps) {
  auto ring = [&](float r, float y, int i) {
    // The minus on the sine runs the ring counter-clockwise seen from +y, which makes the side
    // triangles face outwards.
    float a = 2 * math::kPi * float(i) / float(segments);
    return Vec3(std::cos(a) * r, y, -std::sin(a) * r);
  };
  for (int i = 0; i < segments; ++i) {
    Vec3 b0 = ring(r0, 0, i), b1 = ring(r0, 0, i + 1);
    Vec3 t0 = ring(r1, height, i), t1 = ring(r1, height, i + 1);
    Triangle(b0, b1, t1, color);
    // At r1 = 0 the points t0 and t1 coincide, so one triangle per segment closes the cone and no
    // top cap is needed.
    if (r1 > 0) Triangle(b0, t1, t0, color);
    if (caps) {
      Triangle(Vec3(0), b1, b0, color);
      if (r1 > 0) Triangle(Vec3(0, height, 0), t0, t1, color);
    }
  }
}

uint32_t MeshBuilder::SmoothVertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Vec4& color) {
  Vec3 wp = Vec3(xf_ * Vec4(p, 1));
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling; it
  // needs an invertible transform.
  Vec3 wn = math::Normalized(Vec3(glm::transpose(glm::inverse(xf_)) * Vec4(n, 0)));
  vertices_.push_back({wp, wn, uv, color});
  return uint32_t(vertices_.size() - 1);
}

void MeshBuilder::Indices(uint32_t a, uint32_t b, uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }

void MeshBuilder::Sphere(float radius, int rings, int segments, const Vec4& color) {
  const uint32_t base = uint32_t(vertices_.size());
  for (int r = 0; r <= rings; ++r) {
    float v = float(r) / float(rings);
    float theta = v * math::kPi;
    // The last column repeats the first one's positions with u = 1, so the texture does not run
    // backwards across the seam. 8 rings and 12 segments give 9 * 13 = 117 vertices.
    for (int s = 0; s <= segments; ++s) {
      float u = float(s) / float(segments);
      float phi = u * 2 * math::kPi;
      Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), -std::sin(theta) * std::sin(phi));
      SmoothVertex(n * radius, n, Vec2(u, 1 - v), color);
    }
  }
  const uint32_t row = uint32_t(segments + 1);
  for (uint32_t r = 0; r < uint32_t(rings); ++r)
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      // b lies one ring below a: with 12 segments, r = 1 and s = 2 give base + 15 and base + 28.
      uint32_t a = base + r * row + s, b = a + row;
      Indices(a, b, b + 1);
      Indices(a, b + 1, a + 1);
    }
}

void MeshBuilder::Append(const MeshBuilder& other) {
  const uint32_t base = uint32_t(vertices_.size());
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  // The other builder counts from its own vertex 0, so its indices shift past the vertices already
  // here.
  for (uint32_t i : other.indices_) indices_.push_back(base + i);
}

MeshPtr MeshBuilder::Build(std::string name) const {
  return std::make_shared<const Mesh>(std::move(name), vertices_, indices_);
}

MeshPtr MeshBuilder::Build(std::string name, MeshPtr lowDetail, float belowPixels) const {
  return std::make_shared<const Mesh>(std::move(name), vertices_, indices_, std::move(lowDetail), belowPixels);
}

}  // namespace engine
