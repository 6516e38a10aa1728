/*
 * Drives an Engine frame by frame from a platform backend; the run loops are all built on Tick.
 * Quit only sets a flag, which the loops test between frames, so the current frame is finished.
 * Run then tells the engine through NotifyQuit, which delivers the message once.
 */
#include "engine/app/App.h"

#include "engine/log/Log.h"

namespace engine {
namespace {
App* gApp = nullptr;
}

bool Backend::OpenAddress(const std::string& address) {
  log::Warning("this platform cannot open addresses");
  return false;
}
bool Backend::IsNetworkReachable() { return false; }

App::App(std::unique_ptr<Backend> backend, Engine::Options options)
    : backend_(std::move(backend)), engine_(std::make_unique<Engine>(options)) {
  gApp = this;
}

App::~App() {
  // The backend goes first, while the engine still exists, because Shutdown is handed this app and
  // can reach the engine through it.
  backend_->Shutdown(*this);
  engine_.reset();
  // A newer App may have taken the slot, and it must stay current.
  if (gApp == this) gApp = nullptr;
}

App* App::Current() { return gApp; }

bool App::Init() {
  if (!backend_->Init(*this)) {
    log::Error("the ", backend_->Name(), " backend could not start");
    return false;
  }
  return true;
}

void App::Tick() {
  backend_->PollEvents(*this);
  double dt = backend_->FrameSeconds();
  elapsed_ += dt;
  engine_->Frame(float(dt));
  backend_->Present(*this);
  ++frames_;
}

void App::RunFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Tick();
}

void App::RunSeconds(double seconds) {
  // The slack absorbs rounding: ten steps of 0.1 sum to just under 1, which would otherwise cost
  // an eleventh frame.
  const double end = elapsed_ + seconds - 1e-9;
  while (elapsed_ < end && !quitRequested_) Tick();
}

bool App::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
  const double end = elapsed_ + timeoutSeconds;
  // Tested before the timeout, so a condition met by the last frame still succeeds.
  while (!condition()) {
    if (elapsed_ >= end || quitRequested_) {
      log::Warning("RunUntil gave up after ", timeoutSeconds, " s");
      return false;
    }
    Tick();
  }
  return true;
}

void App::Run() {
  while (!quitRequested_) Tick();
  NotifyQuit();
}

void App::NotifyPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  engine_->SendApplicationPause(paused);
}

void App::NotifyQuit() {
  if (quitDelivered_) return;
  quitDelivered_ = true;
  quitRequested_ = true;
  engine_->SendApplicationQuit();
}

}  // namespace engine
