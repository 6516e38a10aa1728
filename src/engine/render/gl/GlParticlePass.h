#pragma once
// GlParticlePass: every live particle of every emitter as a camera-facing soft quad, added to
// the frame's light, all in one instanced draw.
#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

class GlParticlePass {
 public:
  explicit GlParticlePass(const Api& gl) : gl_(gl) {}
  ~GlParticlePass();

  bool Init(const std::string& versionLine);
  // Every live particle of emitters on layers the camera sees (`cullingMask`).
  void Draw(const RenderView& view, int cullingMask, RenderStats& stats);

 private:
  struct Instance {
    Vec4 centerSize;
    Vec4 color;
    float rotation;
  };
  const Api& gl_;
  GlProgram program_;
  GLuint vao_ = 0, corners_ = 0, instances_ = 0;
  std::vector<Instance> data_;
};

}  // namespace engine::gl
