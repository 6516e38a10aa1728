#pragma once
// GlRenderer: draws the current engine's frame with OpenGL ES 3.0 (WebGL2, or desktop GL 3.3
// core: the same code, only the shaders' version line differs). Per camera, lowest depth first:
// clear (with the backdrop for solid-colour cameras), meshes, particles, lines and trails; then
// the interface's draw list on top. With no camera it looks straight down on the play plane.
//
// It needs a current GL context; everything it reads (RenderWorld, cameras, emitters, the
// interface) also works without one, so headless runs simply have no renderer.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class GlBackdropPass;
class GlBloomPass;
class GlMeshPass;
class GlParticlePass;
class GlStripPass;
class GlTextureCache;
class GlUiPass;

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();

  // Loads GL through `loader` and builds every program; false (with the reason logged) if the
  // context lacks something.
  bool Init(void* (*loader)(const char* name), bool gles);
  const std::string& description() const { return description_; }

  void Render(int width, int height);

  // Bloom on emissive parts and effects (off until asked for; see GlBloomPass). False when
  // asked for but this context cannot do it.
  bool SetBloom(bool on);
  bool bloom() const { return bloomOn_; }
  // A software rasteriser (Mesa's llvmpipe and the like): too slow for extras such as bloom.
  bool softwareRenderer() const { return software_; }
  // True for the GL_RENDERER names of software rasterisers (Mesa's llvmpipe, SwiftShader, …).
  static bool IsSoftwareName(const std::string& renderer);
  const RenderStats& stats() const { return stats_; }

  // Waits until the GPU has drawn everything (for honest frame timings).
  void Finish() const { gl_.Finish(); }
  // Called once a frame has been handed to the swap: waits until the GPU has finished the frame
  // before it, so at most one frame waits behind the one being drawn. A driver whose swap does
  // not block (no vsync, a software or offscreen GL) would otherwise queue frames, and their
  // memory, without end. (The browser paces frames itself and has no use for it.)
  void LimitFramesInFlight();
  // The finished frame as RGBA, top row first (as image files store it).
  std::vector<uint8_t> ReadPixels(int width, int height) const;

 private:
  void RenderView3D(const RenderView& view, bool clearColor, const Vec4& background, bool backdrop, int cullingMask,
                    int width, int height, float time);

  Api gl_;
  std::string description_;
  std::unique_ptr<GlTextureCache> textures_;
  std::unique_ptr<GlMeshPass> meshes_;
  std::unique_ptr<GlBackdropPass> backdrop_;
  std::unique_ptr<GlParticlePass> particles_;
  std::unique_ptr<GlStripPass> strips_;
  std::unique_ptr<GlUiPass> ui_;
  std::unique_ptr<GlBloomPass> bloom_;
  bool bloomReady_ = false, bloomOn_ = false, bloomActive_ = false, software_ = false;
  RenderStats stats_;
  int64_t frame_ = 0;
  GLsync previousFrame_ = nullptr;  // the fence after the last frame handed over
  bool warnedSlowFence_ = false;
};

}  // namespace engine::gl
