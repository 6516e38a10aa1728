#pragma once
// DesktopBackend: an SDL2 window with an OpenGL ES 3.0 context (a desktop GL 3.3 core context
// when ES is not offered), the GL renderer, OpenAL sound and SDL's input. With `offscreen` it
// uses SDL's offscreen driver (EGL + Mesa), so it renders with no display at all.
//
// Lifecycle: minimised or focus lost pauses the application, restored resumes it; closing the
// window sends the quit notification (the game saves then, as a desktop window can close
// without a pause first). F11 toggles full screen.
//
// Time: frames last real time, except when writing a screenshot, where every frame is exactly
// 1/60 s so the picture taken at a given time is the same on every run.
//
// Pacing: frames are held to the application's target frame rate (60 unless the game sets
// another) whether or not the swap waits for the display, and after each swap the renderer
// waits for the frame before it, so no more than one frame queues in the driver. A screenshot
// run is not held back: its frames are not real time anyway.
//
// SDL turns SIGTERM and SIGINT into a quit event, so they end the program as closing the window
// does: the quit notification (the game saves), then out at the end of that frame.
#include <memory>

#include "engine/app/Backend.h"
#include "engine/app/FramePacer.h"
#include "engine/backend/desktop/DesktopOptions.h"
#include "engine/backend/desktop/SdlInput.h"
#include "engine/render/RenderStats.h"

struct SDL_Window;

namespace engine {

namespace gl {
class GlRenderer;
}

class DesktopBackend final : public Backend {
 public:
  explicit DesktopBackend(DesktopOptions options);
  ~DesktopBackend() override;

  const char* Name() const override { return options_.offscreen ? "offscreen" : "desktop"; }
  bool Init(App& app) override;
  void PollEvents(App& app) override;
  double FrameSeconds() override;
  void Present(App& app) override;
  void Shutdown(App& app) override;
  bool OpenAddress(const std::string& address) override;
  bool IsNetworkReachable() override;

  // False when the screenshot could not be written (the program's exit status).
  bool succeeded() const { return succeeded_; }
  const RenderStats& lastStats() const;
  // Whether a GL context was made (false: this machine offers no GL or EGL display at all).
  bool hasContext() const { return context_ != nullptr; }

 private:
  bool CreateWindowAndContext();
  void UpdateScreenSize(App& app);
  void ToggleFullscreen(App& app);
  void PrintStats(double frameSeconds);
  double Now() const;
  void WaitForNextFrame();
  // Screenshots and recordings step exact 1/60 s frames instead of real time.
  bool FixedFrames() const;
  void Record(App& app);

  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = true;
  bool sdlStarted_ = false;
  std::unique_ptr<gl::GlRenderer> renderer_;
  SdlInput input_;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  float pixelScale_ = 1;
  uint64_t lastCounter_ = 0;
  double elapsed_ = 0;
  bool succeeded_ = true;
  int recorded_ = 0;
  bool recordFolderMade_ = false;
  // --stats: sums over the current second.
  double statsSince_ = 0, statsFrameTime_ = 0, statsWorst_ = 0;
  int statsFrames_ = 0;
  uint64_t frameStart_ = 0;
  FramePacer pacer_;
};

}  // namespace engine
