#pragma once
// MeshBuilder: assembles generated meshes from faceted primitives. Every face gets its own
// vertices with the face normal (the flat-shaded look reads well at phone size), a colour and
// box-projected texture coordinates. Primitives are placed through a current transform.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to.
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  // Everything added from now on is placed through this matrix (identity at first).
  void SetTransform(const Mat4& m) { xf_ = m; }
  const Mat4& transform() const { return xf_; }

  // Scale of the box-projected texture coordinates (texture repeats per this many units).
  float uvScale = 1;

  void Triangle(Vec3 a, Vec3 b, Vec3 c, const Vec4& color);
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec4& color);  // a b c d counter-clockwise
  // The same quad turned, if need be, to face `outward` (before the transform).
  void QuadFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& outward, const Vec4& color);
  // A box centred on `center`.
  void Box(const Vec3& center, const Vec3& size, const Vec4& color);
  // Along +y from y = 0 to `height`, radius r0 at the bottom and r1 at the top (0: a cone).
  void Cylinder(float r0, float r1, float height, int segments, const Vec4& color, bool caps = true);
  // A smooth-shaded UV sphere (planets, probe bodies).
  void Sphere(float radius, int rings, int segments, const Vec4& color);
  // A smooth vertex added as-is (position and normal through the transform) and a triangle of
  // such vertices, for meshes that share vertices.
  uint32_t SmoothVertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Vec4& color);
  void Indices(uint32_t a, uint32_t b, uint32_t c);

  // Appends another builder's triangles (already in their final place).
  void Append(const MeshBuilder& other);
  size_t vertexCount() const { return vertices_.size(); }

  MeshPtr Build(std::string name) const;
  // With a coarser version for when it is small on screen (see Mesh).
  MeshPtr Build(std::string name, MeshPtr lowDetail, float belowPixels) const;

 private:
  Vec2 ProjectUv(const Vec3& p, const Vec3& n) const;

  Mat4 xf_{1};
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
