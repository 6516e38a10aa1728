#pragma once
// WebBackend: the game in a browser page. A WebGL2 context on the page's canvas (the same GL
// renderer as the desktop), touches with their finger ids and the mouse as finger 0, keys,
// the canvas kept at the window's size times the device pixel ratio, the safe area from the
// page's CSS env() values, visibilitychange as pause / resume and pagehide as quit.
//
// The browser owns the main loop: WebMain drives App::Tick from requestAnimationFrame.
#include <memory>
#include <string>

#include "engine/app/Backend.h"

namespace engine {

namespace gl {
class GlRenderer;
}

class WebBackend final : public Backend {
 public:
  WebBackend();
  ~WebBackend() override;

  const char* Name() const override { return "web"; }
  bool Init(App& app) override;
  void PollEvents(App& app) override;
  double FrameSeconds() override;
  void Present(App& app) override;
  void Shutdown(App& app) override;
  bool OpenAddress(const std::string& address) override;
  bool IsNetworkReachable() override;
  unsigned NetworkChanges() override;

 private:
  void UpdateCanvasSize(App& app);

  std::unique_ptr<gl::GlRenderer> renderer_;
  int context_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  double lastNow_ = 0;
};

}  // namespace engine
