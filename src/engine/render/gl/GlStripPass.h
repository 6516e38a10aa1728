#pragma once
// GlStripPass: line renderers (the laser beam) and trails as ribbons that turn to face the
// camera, all added to the frame's light in one draw.
#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
class Scene;
}

namespace engine::gl {

class GlStripPass {
 public:
  explicit GlStripPass(const Api& gl) : gl_(gl) {}
  ~GlStripPass();

  bool Init(const std::string& versionLine);
  void Draw(const RenderView& view, int cullingMask, RenderStats& stats);

 private:
  struct Vertex {
    Vec3 position;
    Vec4 color;
  };
  void Collect(Scene& scene, const RenderView& view, int cullingMask);
  void AddRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths, const std::vector<Vec4>& colors,
                 const RenderView& view);

  const Api& gl_;
  GlProgram program_;
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace engine::gl
