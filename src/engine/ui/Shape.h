#pragma once
// A raw shape for generated pictures: triangles given in fractions of the rectangle
// ((0, 0) lower-left, (1, 1) upper-right), each vertex with its own colour, all multiplied by
// the graphic's colour. Drawn untextured.
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Shape final : public Graphic {
 public:
  struct Vertex {
    Vec2 position;  // fraction of the rectangle
    Vec4 color{1, 1, 1, 1};
  };
  // Every three vertices make a triangle; a count that is not a multiple of 3 drops the rest.
  void SetTriangles(std::vector<Vertex> triangles);
  const std::vector<Vertex>& triangles() const { return triangles_; }
  // A filled regular polygon (or a disc with many sides) touching the rectangle's edges.
  void SetRegularPolygon(int sides, float rotationDegrees = 90);

 protected:
  void PopulateMesh(const Rect& rect, MeshData& mesh) override;

 private:
  std::vector<Vertex> triangles_;
};

}  // namespace engine::ui
