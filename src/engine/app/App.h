#pragma once
// App: an Engine driven by a backend. The headless backend steps a fixed frame time as fast as
// the CPU allows; the window backends follow the display.
#include <functional>
#include <memory>

#include "engine/app/Backend.h"
#include "engine/core/Engine.h"

namespace engine {

class App {
 public:
  App(std::unique_ptr<Backend> backend, Engine::Options options = {});
  ~App();

  Engine& engine() { return *engine_; }
  Backend& backend() { return *backend_; }
  bool Init();

  // One frame: backend events, the engine's frame, present.
  void Tick();
  void RunFrames(int frames);
  // Runs until this much frame time has passed (as the backend measures it).
  void RunSeconds(double seconds);
  // Runs until the condition holds; false (with a warning) if timeoutSeconds pass first.
  bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds);
  // Runs until Quit() or the window closes.
  void Run();

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  int64_t frames() const { return frames_; }

  // Lifecycle from the backend.
  void NotifyPause(bool paused);
  void NotifyQuit();

  static App* Current();

 private:
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Engine> engine_;
  double elapsed_ = 0;
  int64_t frames_ = 0;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool quitDelivered_ = false;
};

}  // namespace engine
