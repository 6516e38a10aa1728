#include "engine/backend/desktop/DesktopBackend.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/app/App.h"
#include "engine/app/DesktopOpen.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/backend/desktop/PngFile.h"
#include "engine/log/Log.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine {
namespace {

void* LoadGl(const char* name) { return SDL_GL_GetProcAddress(name); }

constexpr double kScreenshotFrame = 1.0 / 60.0;

}  // namespace

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

DesktopBackend::DesktopBackend(DesktopOptions options) : options_(std::move(options)) {}
DesktopBackend::~DesktopBackend() = default;

const RenderStats& DesktopBackend::lastStats() const {
  static const RenderStats none;
  return renderer_ ? renderer_->stats() : none;
}

// Asked of the context just made, before the renderer exists.
static bool SoftwareContext() {
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
  return name && gl::GlRenderer::IsSoftwareName(reinterpret_cast<const char*>(name));
}

bool DesktopBackend::CreateWindowAndContext() {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen && !options_.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // OpenGL ES 3.0 first (what phones and WebGL2 run), desktop GL 3.3 core when ES is not offered.
  struct Attempt {
    int profile, major, minor;
    bool gles;
  };
  auto make = [&](const Attempt& a, int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    window_ = SDL_CreateWindow("Korvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) return true;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  };
  auto drop = [&] {
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  };
  for (Attempt a :
       {Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}, Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}}) {
    const char* kind = a.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    if (!make(a, 0)) {
      log::Warning("no ", kind, " window and context: ", SDL_GetError());
      continue;
    }
    // Smooth polygon edges by 4× multisampling, asked for once the context tells what draws: a
    // software rasteriser keeps the samples in the process's own memory (some 17 MiB for a
    // phone-sized window) and pays for each of them in CPU, so there it is off unless asked for.
    if (options_.msaa.value_or(!SoftwareContext())) {
      drop();
      if (!make(a, 4)) {
        log::Info("no multisampled ", kind, " window (", SDL_GetError(), "); edges are not smoothed");
        if (!make(a, 0)) {
          log::Warning("no ", kind, " window and context: ", SDL_GetError());
          continue;
        }
      }
    }
    gles_ = a.gles;
    return true;
  }
  log::Error("no OpenGL ES 3.0 or OpenGL 3.3 context can be made on this machine");
  return false;
}

bool DesktopBackend::Init(App& app) {
#if defined(__GLIBC__)
  // Memory the game gives back goes back to the system at once: left to itself, glibc raises its
  // trimming threshold after the first large block it frees (a synthesised track) and then keeps
  // megabytes it will not use again for the rest of the run (measured: 2-3 MB at the menu).
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
  if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touch screens send real finger events; keep mouse and touch apart.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SIGTERM and SIGINT become SDL's quit event: the game saves and ends as when the window closes.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::Error("cannot start SDL video", options_.offscreen ? " (offscreen driver)" : "", ": ", SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  if (!CreateWindowAndContext()) return false;
  if (SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0) != 0 && options_.vsync)
    log::Warning("vsync is not available: ", SDL_GetError());

  renderer_ = std::make_unique<gl::GlRenderer>();
  if (!renderer_->Init(LoadGl, gles_)) {
    log::Error("the renderer cannot start on this GL context");
    return false;
  }
  const bool bloom = options_.bloom.value_or(!renderer_->softwareRenderer());
  if (bloom && !renderer_->SetBloom(true)) log::Warning("bloom is not available on this GL context");
  log::Info("renderer: ", renderer_->description(), options_.offscreen ? " (offscreen)" : "",
            renderer_->bloom() ? ", bloom on" : ", bloom off");
  UpdateScreenSize(app);
  app.engine().screen().fullScreen = options_.fullscreen;

  // Our own mixer on SDL audio; a machine without a sound device keeps the silent one
  // (SetDevice logs why).
  AudioMixer::Get().SetDevice(std::make_unique<SdlAudioDevice>());
  lastCounter_ = SDL_GetPerformanceCounter();
  frameStart_ = lastCounter_;
  return true;
}

void DesktopBackend::UpdateScreenSize(App& app) {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  if (pw <= 0 || ph <= 0) return;
  pixelWidth_ = pw;
  pixelHeight_ = ph;
  pixelScale_ = w > 0 ? float(pw) / float(w) : 1.0f;
  Screen& screen = app.engine().screen();
  screen.SetSize(pw, ph);
  screen.dpiScale = pixelScale_;
}

void DesktopBackend::ToggleFullscreen(App& app) {
  if (options_.offscreen) return;
  const bool full = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warning("cannot switch full screen: ", SDL_GetError());
    return;
  }
  app.engine().screen().fullScreen = full;
  UpdateScreenSize(app);
}

void DesktopBackend::PollEvents(App& app) {
  // A frame begins.
  if (!FixedFrames()) pacer_.BeginFrame(Now(), FramePacer::Rate(app.engine().time().targetFrameRate));
  Input& input = app.engine().input();
  // The on-screen keyboard is open: take typed text.
  const bool wantText = input.keyboard() != nullptr;
  if (wantText != bool(SDL_IsTextInputActive())) wantText ? SDL_StartTextInput() : SDL_StopTextInput();

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      app.NotifyQuit();
      continue;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen(app);
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: app.NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: app.NotifyPause(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(app); break;
        case SDL_WINDOWEVENT_CLOSE: app.NotifyQuit(); break;
        default: break;
      }
      continue;
    }
    input_.Handle(e, input, pixelScale_, pixelWidth_, pixelHeight_);
  }
}

double DesktopBackend::Now() const {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

double DesktopBackend::FrameSeconds() {
  const uint64_t now = SDL_GetPerformanceCounter();
  double dt = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  if (FixedFrames()) dt = kScreenshotFrame;
  elapsed_ += dt;
  return dt;
}

void DesktopBackend::Present(App& app) {
  renderer_->Render(pixelWidth_, pixelHeight_);
  if (options_.screenshot && elapsed_ >= options_.screenshotAfter - 1e-9) {
    succeeded_ =
        WritePng(*options_.screenshot, pixelWidth_, pixelHeight_, renderer_->ReadPixels(pixelWidth_, pixelHeight_));
    if (succeeded_) log::Info("screenshot written to ", *options_.screenshot, " at ", elapsed_, " s");
    app.Quit();
  }
  if (options_.recordDir) Record(app);
  if (options_.stats) renderer_->Finish();  // time the frame the GPU actually drew
  SDL_GL_SwapWindow(window_);
  renderer_->LimitFramesInFlight();
  if (options_.stats) {
    // The frame's own cost, before the wait for the next one.
    const uint64_t now = SDL_GetPerformanceCounter();
    PrintStats(double(now - frameStart_) / double(SDL_GetPerformanceFrequency()));
  }
  if (options_.quitAfter > 0 && elapsed_ >= options_.quitAfter) app.Quit();
  if (!FixedFrames() && !app.quitRequested()) WaitForNextFrame();
  frameStart_ = SDL_GetPerformanceCounter();
}

bool DesktopBackend::FixedFrames() const { return options_.screenshot || options_.recordDir; }

void DesktopBackend::Record(App& app) {
  // Frames are exactly 1/60 s apart while recording, so the pictures fall on the same game times
  // on every machine, however slow its GL.
  const double step = 1.0 / double(std::max(1, options_.recordFps));
  if (recorded_ == 0 && !recordFolderMade_) {
    std::error_code ec;
    std::filesystem::create_directories(*options_.recordDir, ec);
    if (ec) {
      log::Error("cannot make the recording folder ", *options_.recordDir, ": ", ec.message());
      succeeded_ = false;
      app.Quit();
      return;
    }
    recordFolderMade_ = true;
  }
  const double next = options_.recordFrom + double(recorded_) * step;
  if (elapsed_ + 1e-9 >= next && next <= options_.recordTo + 1e-9) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", recorded_ + 1);
    const std::string path = (std::filesystem::path(*options_.recordDir) / name).string();
    if (!WritePng(path, pixelWidth_, pixelHeight_, renderer_->ReadPixels(pixelWidth_, pixelHeight_))) {
      succeeded_ = false;
      app.Quit();
      return;
    }
    ++recorded_;
  }
  if (elapsed_ > options_.recordTo + 1e-9) {
    log::Info(recorded_, " frames written to ", *options_.recordDir);
    app.Quit();
  }
}

void DesktopBackend::WaitForNextFrame() {
  const double wait = pacer_.SecondsToWait(Now());
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void DesktopBackend::PrintStats(double frameSeconds) {
  // Frame times are the frames' own work; the rate is frames per second of the clock.
  const double now = Now();
  if (statsSince_ == 0) statsSince_ = now;
  statsFrameTime_ += frameSeconds;
  statsWorst_ = std::max(statsWorst_, frameSeconds);
  ++statsFrames_;
  const double window = now - statsSince_;
  if (window < 1.0) return;
  const RenderStats& s = renderer_->stats();
  std::printf(
      "stats: %5.1f fps  frame %6.2f ms (worst %6.2f)  draw calls %3d  triangles %7lld  instances %4d  particles %4d\n",
      statsFrames_ / window, 1000.0 * statsFrameTime_ / statsFrames_, 1000.0 * statsWorst_, s.drawCalls,
      static_cast<long long>(s.triangles), s.instances, s.particles);
  std::fflush(stdout);
  statsSince_ = now;
  statsFrameTime_ = statsWorst_ = 0;
  statsFrames_ = 0;
}

bool DesktopBackend::OpenAddress(const std::string& address) { return app::DesktopOpenAddress(address); }
bool DesktopBackend::IsNetworkReachable() { return app::DesktopNetworkReachable(); }

void DesktopBackend::Shutdown(App& app) {
  // The mixer's device goes with the engine; the GL objects must go while the context lives.
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}

}  // namespace engine
