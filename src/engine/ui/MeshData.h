#pragma once
// The triangles of one graphic in its own rectangle's coordinates, grouped in runs that share a
// texture. The interface system maps them to the screen when it builds the draw list.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

struct MeshData {
  struct Run {
    int texture;
    uint32_t vertexCount;
  };
  std::vector<UIVertex> vertices;
  std::vector<Run> runs;

  void Clear() {
    vertices.clear();
    runs.clear();
  }
  void Use(int texture) {
    if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, 0});
  }
  void AddTriangle(int texture, const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    Use(texture);
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    runs.back().vertexCount += 3;
  }
  void AddQuad(int texture, const Rect& r, Vec2 uvMin, Vec2 uvMax, const Vec4& color) {
    UIVertex bl{r.min(), uvMin, color}, br{{r.xMax(), r.y}, {uvMax.x, uvMin.y}, color};
    UIVertex tr{r.max(), uvMax, color}, tl{{r.x, r.yMax()}, {uvMin.x, uvMax.y}, color};
    AddTriangle(texture, bl, br, tr);
    AddTriangle(texture, bl, tr, tl);
  }
  // Sum of the triangles' areas (tests and fill checks).
  float Area() const {
    float a = 0;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
      Vec2 u = vertices[i + 1].position - vertices[i].position, v = vertices[i + 2].position - vertices[i].position;
      a += 0.5f * std::abs(u.x * v.y - u.y * v.x);
    }
    return a;
  }
};

}  // namespace engine::ui
