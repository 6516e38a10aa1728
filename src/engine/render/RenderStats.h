#pragma once
// What the renderer did in its last frame (printed with --stats).
#include <cstdint>

namespace engine {

struct RenderStats {
  int drawCalls = 0;
  int64_t triangles = 0;
  int instances = 0;  // mesh instances drawn
  int particles = 0;

  void Count(int64_t trianglesDrawn) {
    ++drawCalls;
    triangles += trianglesDrawn;
  }
};

}  // namespace engine
