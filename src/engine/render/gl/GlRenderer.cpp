/*
 * Draws a frame by running the same passes for one camera after another, then finishing bloom and
 * laying the interface on top. Init() has to succeed before Render(), since it creates the passes
 * and the texture cache. All passes add to one stats_, which is reset per frame, and frame_
 * numbers the frames for the mesh pass and the texture cache. After the swap,
 * LimitFramesInFlight() uses a fence to hold the CPU back.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlBackdropPass.h"
#include "engine/render/gl/GlBloomPass.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlParticlePass.h"
#include "engine/render/gl/GlStripPass.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/UISystem.h"

namespace engine::gl {

GlRenderer::GlRenderer() = default;
// The fence goes first, while gl_ still exists. The passes are built on gl_, which is declared
// before them and therefore destroyed after them.
GlRenderer::~GlRenderer() {
  if (previousFrame_) gl_.DeleteSync(previousFrame_);
}

bool GlRenderer::IsSoftwareName(const std::string& renderer) {
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software"})
    if (renderer.find(soft) != std::string::npos) return true;
  return false;
}

bool GlRenderer::Init(void* (*loader)(const char*), bool gles) {
  if (!gl_.Load(loader)) return false;
  const char* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
  description_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
  software_ = IsSoftwareName(renderer ? renderer : "");
  const std::string versionLine = gles ? "#version 300 es" : "#version 330 core";
  textures_ = std::make_unique<GlTextureCache>(gl_);
  meshes_ = std::make_unique<GlMeshPass>(gl_, *textures_);
  backdrop_ = std::make_unique<GlBackdropPass>(gl_);
  particles_ = std::make_unique<GlParticlePass>(gl_);
  strips_ = std::make_unique<GlStripPass>(gl_);
  ui_ = std::make_unique<GlUiPass>(gl_);
  bloom_ = std::make_unique<GlBloomPass>(gl_);
  // The chain stops at the first pass that fails, and the renderer is then not usable. Bloom is
  // kept out of it because its failure only clears bloomReady_.
  if (!(meshes_->Init(versionLine) && backdrop_->Init(versionLine) && particles_->Init(versionLine) &&
        strips_->Init(versionLine) && ui_->Init(versionLine)))
    return false;
  bloomReady_ = bloom_->Init(versionLine);  // without it the picture is only plainer
  gl_.DoneCompiling();
  return true;
}

bool GlRenderer::SetBloom(bool on) {
  // The order matters: the bloom programs are built only if bloom is wanted and its Init() worked.
  // Switching off always returns true; switching on returns false if any link of the chain fails.
  bloomOn_ = on && bloomReady_ && bloom_->Build();
  gl_.DoneCompiling();  // bloom's programs are linked when it is first switched on
  return bloomOn_ == on;
}

void GlRenderer::RenderView3D(const RenderView& view, bool clearColor, const Vec4& background, bool backdrop,
                              int cullingMask, int width, int height, float time) {
  if (clearColor) gl_.ClearColor(background.x, background.y, background.z, 1);
  // glClear obeys the depth mask, so with writes off the old depth would survive the clear.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_DEPTH_BUFFER_BIT | (clearColor ? GL_COLOR_BUFFER_BIT : 0));
  if (clearColor && bloomActive_) bloom_->ClearGlow();
  if (clearColor && backdrop) backdrop_->Draw(width, height, time, stats_);
  if (RenderWorld* world = RenderWorld::Find()) meshes_->Draw(*world, view, time, frame_, stats_, cullingMask);
  // Particles and strips come after the meshes because they add light to what is there and need
  // the mesh depth to be hidden behind solid parts.
  particles_->Draw(view, cullingMask, stats_);
  strips_->Draw(view, cullingMask, stats_);
}

void GlRenderer::Render(int width, int height) {
  stats_ = {};
  ++frame_;
  gl_.Viewport(0, 0, width, height);
  gl_.Disable(GL_SCISSOR_TEST);
  if (!Engine::HasCurrent()) return;
  Engine& e = Engine::Current();
  const float time = float(e.time().unscaledTime);
  // bloomOn_ is the lasting setting, while bloomActive_ holds for this frame only: if Begin()
  // fails, the frame is drawn without bloom.
  bloomActive_ = bloomOn_ && bloom_->Begin(width, height);
  RenderWorld* world = RenderWorld::Find();
  const bool backdrop = !world || world->backdrop;
  std::vector<Camera*> cameras = Camera::allCameras();
  if (cameras.empty()) {
    // No camera: look down on the play plane, 10 units above and below the centre.
    const float aspect = float(width) / float(std::max(height, 1));
    RenderView view = RenderView::Look(Vec3(0, 50, 0), math::Euler(90, 0, 0), true, 10, aspect);
    view.pixelHeight = float(height);
    RenderView3D(view, true, world ? world->clearColor : Vec4(0, 0, 0, 1), backdrop, -1, width, height, time);
  }
  bool first = true;
  for (Camera* cam : cameras) {
    RenderView view;
    view.view = cam->viewMatrix();
    view.projection = cam->projectionMatrix();
    view.position = cam->transform().position();
    view.forward = cam->transform().forward();
    view.pixelHeight = float(height);
    // The first camera clears colour whatever its flags say, or the previous frame would show
    // through. A later camera whose flag is neither SolidColor nor Nothing gets false here and
    // clears depth alone, so it draws over the earlier picture.
    const bool clear = first || cam->clearFlags == Camera::ClearFlags::SolidColor;
    if (cam->clearFlags == Camera::ClearFlags::Nothing && !first) {
      // Keep colour and depth: draw straight over what is there.
      if (world) meshes_->Draw(*world, view, time, frame_, stats_, cam->cullingMask);
      particles_->Draw(view, cam->cullingMask, stats_);
      strips_->Draw(view, cam->cullingMask, stats_);
    } else {
      RenderView3D(view, clear, cam->backgroundColor, backdrop, cam->cullingMask, width, height, time);
    }
    first = false;
  }
  // Ends before the interface is drawn, so text and panels stay out of the glow.
  if (bloomActive_) bloom_->End(stats_);
  bloomActive_ = false;
  if (ui::UISystem* uiSystem = ui::UISystem::Find()) {
    const ui::DrawList& list = uiSystem->drawList();
    if (!list.commands.empty()) ui_->Draw(list, ui::UIResources::Get().atlas(), width, height, stats_);
  }
  textures_->EndFrame(frame_);
}

void GlRenderer::LimitFramesInFlight() {
  if (!gl_.hasSync()) {
    gl_.Finish();
    return;
  }
  // The new fence is placed before the wait on the old one. After frame 7 is handed over, this
  // waits for frame 6 and keeps the fence of 7 for the next call.
  GLsync thisFrame = gl_.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (previousFrame_) {
    // A bound, so a GPU that hangs cannot hang the program (the frame is then simply not waited for).
    constexpr GLuint64 kOneSecond = 1000000000ull;
    if (gl_.ClientWaitSync(previousFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond) == GL_TIMEOUT_EXPIRED &&
        !warnedSlowFence_) {
      log::Warning("the GPU took more than a second for one frame");
      warnedSlowFence_ = true;
    }
    gl_.DeleteSync(previousFrame_);
  }
  previousFrame_ = thisFrame;
}

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
  std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first; files want the top row first.
  std::vector<uint8_t> out(rows.size());
  const size_t stride = size_t(width) * 4;
  // With a height of 3, output row 0 is copied from GL row 2, row 1 from row 1 and row 2 from row
  // 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(&out[size_t(y) * stride], &rows[size_t(height - 1 - y) * stride], stride);
  // Blending leaves values in the alpha channel that would make parts of a saved picture
  // see-through, so bytes 3, 7, 11 and so on are forced to opaque.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

}  // namespace engine::gl
