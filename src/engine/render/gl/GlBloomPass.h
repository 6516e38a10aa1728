#pragma once
// GlBloomPass: emissive parts and additive effects glow past their edges. While it is on, the
// 3D views draw into an offscreen target with two colours: the picture and what glows (every
// 3D shader writes both; see GlShaders). The glow is shrunk to a quarter, blurred twice each way
// and laid over the picture on the way to the screen; the interface is drawn after, unglowing.
//
// It costs a few passes over the screen each frame, which a phone's GPU takes in its stride but
// a software renderer does not; the desktop backend decides whether to use it.
#include "engine/render/RenderStats.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

class GlBloomPass {
 public:
  explicit GlBloomPass(const Api& gl) : gl_(gl) {}
  ~GlBloomPass();

  // False (logged) when the context cannot make the targets; bloom then stays off.
  bool Init(const std::string& versionLine);
  // Builds its programs (before the first Begin); false (logged) when they do not build.
  bool Build();

  // Directs the 3D drawing into the offscreen target (made or resized to fit).
  bool Begin(int width, int height);
  // After a colour clear: the glow starts black.
  void ClearGlow();
  // Blurs the glow and puts picture and glow on the screen.
  void End(RenderStats& stats);

  float intensity = 1.2f;

 private:
  struct Target {
    GLuint framebuffer = 0, texture = 0;
  };
  void Release();
  bool MakeTargets(int width, int height);
  GLuint MakeTexture(int width, int height);
  bool MakeTarget(Target& t, int width, int height);
  void Blur(const Target& from, const Target& to, Vec2 texel, RenderStats& stats);

  const Api& gl_;
  GlProgram downsample_, blur_, composite_;
  GLuint vao_ = 0;
  GLuint sceneFramebuffer_ = 0, sceneColor_ = 0, sceneGlow_ = 0, sceneDepth_ = 0;
  // The multisampled twin the scene is drawn into (smooth edges even though the scene does not
  // go to the window's own, multisampled, buffer); resolved into the textures above. None when the
  // context cannot make one: the scene is drawn straight into the textures then.
  GLuint msFramebuffer_ = 0, msColor_ = 0, msGlow_ = 0, msDepth_ = 0;
  void MakeMultisampled(int width, int height);
  void Resolve();
  Target small_[2];
  int width_ = 0, height_ = 0, smallWidth_ = 0, smallHeight_ = 0;
};

}  // namespace engine::gl
