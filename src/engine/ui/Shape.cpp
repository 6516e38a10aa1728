/*
 * Keeps a list of triangles in fractions of the rectangle and scales them to its real size
 * whenever the mesh is built, so a resize needs no new triangles.
 */
#include "engine/ui/Shape.h"

#include <cmath>

#include "engine/ui/UIResources.h"

namespace engine::ui {

void Shape::SetTriangles(std::vector<Vertex> triangles) {
  triangles.resize(triangles.size() / 3 * 3);
  triangles_ = std::move(triangles);
  SetVerticesDirty();
}

// Builds a fan of triangles around the centre, the last one closing on the first corner after a
// full turn. At 90 degrees the first corner is (0.5, 1), the middle of the top edge. Fewer than 3
// sides leaves the shape empty.
void Shape::SetRegularPolygon(int sides, float rotationDegrees) {
  std::vector<Vertex> v;
  auto at = [&](int i) {
    float a = (rotationDegrees + 360.0f * float(i) / float(sides)) * math::kDeg2Rad;
    return Vertex{{0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}};
  };
  for (int i = 0; i < sides && sides >= 3; ++i) {
    v.push_back({{0.5f, 0.5f}});
    v.push_back(at(i));
    v.push_back(at(i + 1));
  }
  SetTriangles(std::move(v));
}

void Shape::PopulateMesh(const Rect& rect, MeshData& mesh) {
  const Vec2 white = UIResources::Get().atlas().whiteUv();
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    UIVertex v[3];
    for (int k = 0; k < 3; ++k) {
      const Vertex& s = triangles_[i + size_t(k)];
      v[k] = {rect.min() + s.position * rect.size(), white, s.color * color()};
    }
    mesh.AddTriangle(0, v[0], v[1], v[2]);
  }
}

}  // namespace engine::ui
