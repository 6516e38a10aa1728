#pragma once
// GlBackdropPass: the deep-space background, drawn first at the far plane: a nebula texture
// generated once at start-up with stars added in the shader (they stay sharp at any size and
// twinkle slowly).
#include "engine/render/RenderStats.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

class GlBackdropPass {
 public:
  explicit GlBackdropPass(const Api& gl) : gl_(gl) {}
  ~GlBackdropPass();

  bool Init(const std::string& versionLine);
  void Draw(int width, int height, float time, RenderStats& stats);

 private:
  const Api& gl_;
  GlProgram program_;
  GLuint vao_ = 0, nebula_ = 0;
};

}  // namespace engine::gl
