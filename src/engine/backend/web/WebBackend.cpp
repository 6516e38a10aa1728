// This file embeds JavaScript (EM_ASM), which the C++ formatter would break.
// clang-format off
#include "engine/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>

#include "engine/app/App.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/openal/OpenAlDevice.h"
#include "engine/backend/web/WebKeyboard.h"
#include "engine/backend/web/WebNotifications.h"
#include "engine/log/Log.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/Vibrator.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

App* gApp = nullptr;
int gCanvasHeight = 0;  // pixels, for flipping y to the engine's bottom-left origin
double gPixelRatio = 1;

Vec2 ToScreen(double cssX, double cssY) {
  return Vec2(float(cssX * gPixelRatio), float(gCanvasHeight - cssY * gPixelRatio));
}

void* LoadGl(const char* name) { return emscripten_webgl_get_proc_address(name); }

// Browsers let a page make sound only after the player has touched it, so the sound device
// opens on the first touch, click or key (until then the mixer runs silent, in time).
bool gAudioStarted = false;
void StartAudioOnGesture() {
  if (gAudioStarted) return;
  gAudioStarted = true;
  AudioMixer::Get().SetDevice(std::make_unique<OpenAlDevice>());
}

// The browser's vibration call; phones without a motor, and desktop browsers, ignore it.
class WebVibrator final : public Vibrator {
 public:
  void Vibrate(int64_t milliseconds) override {
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, int(std::min<int64_t>(milliseconds, 10000)));
  }
};

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  if (!gApp) return EM_FALSE;
  PointerAction action = type == EMSCRIPTEN_EVENT_TOUCHSTART   ? PointerAction::Down
                         : type == EMSCRIPTEN_EVENT_TOUCHMOVE  ? PointerAction::Move
                         : type == EMSCRIPTEN_EVENT_TOUCHEND   ? PointerAction::Up
                                                               : PointerAction::Cancel;
  StartAudioOnGesture();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    // Finger ids start above the mouse's 0, so a mouse and a finger never share one.
    gApp->engine().input().Push({action, int(t.identifier) + 1, ToScreen(t.targetX, t.targetY)});
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (!gApp) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && e->buttons == 0) return EM_FALSE;
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  PointerAction action = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerAction::Down
                         : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerAction::Up
                                                            : PointerAction::Move;
  if (action == PointerAction::Down) StartAudioOnGesture();
  gApp->engine().input().Push({action, 0, ToScreen(e->targetX, e->targetY)});
  return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
  if (!gApp) return EM_FALSE;
  gApp->engine().input().PushScroll(float(-e->deltaY / 100.0));
  return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  if (!gApp) return EM_FALSE;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (down) StartAudioOnGesture();
  std::string key = e->key;
  // While the page's keyboard field has the focus, what is typed is the field's (it passes its
  // text on); only Return and Escape are the game's.
  if (WebKeyboardHasFocus() && key != "Escape" && key != "Enter") return EM_FALSE;
  if (key == "Escape") gApp->engine().input().PushKey(Input::KeyEscape, down);
  else if (key == "Backspace") gApp->engine().input().PushKey(Input::KeyBackspace, down);
  else if (key == "Enter") gApp->engine().input().PushKey(Input::KeyReturn, down);
  else if (down && key.size() >= 1 && key.size() <= 4 && !e->ctrlKey && !e->metaKey) gApp->engine().input().PushText(key);
  else return EM_FALSE;
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (gApp) gApp->NotifyPause(e->hidden != 0);
  return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void*) {
  if (gApp) gApp->NotifyQuit();
  return nullptr;  // never ask the player to stay
}

}  // namespace

WebBackend::WebBackend() = default;
WebBackend::~WebBackend() = default;

bool WebBackend::Init(App& app) {
  gApp = &app;
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.antialias = EM_TRUE;
  attrs.preserveDrawingBuffer = EM_TRUE;  // lets tests read the frame back
  context_ = int(emscripten_webgl_create_context(kCanvas, &attrs));
  if (context_ <= 0) {
    log::Error("this browser offers no WebGL2 context");
    return false;
  }
  emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
  renderer_ = std::make_unique<gl::GlRenderer>();
  if (!renderer_->Init(LoadGl, true)) {
    log::Error("the WebGL2 renderer could not start");
    renderer_.reset();
    return false;
  }
  log::Info("renderer: ", renderer_->description(), " (web)");
  // Glow on emissive parts, as on the desktop; "?bloom=off" in the address turns it off (the
  // browser hides whether the GPU is a software one, so there is no automatic choice here).
  const bool bloom = EM_ASM_INT({ return new URLSearchParams(location.search).get('bloom') === 'off' ? 0 : 1; }) != 0;
  if (bloom && !renderer_->SetBloom(true)) log::Warning("bloom is not available in this browser");
  PlatformServices::Get().SetVibrator(std::make_unique<WebVibrator>());
  PlatformServices::Get().SetNotifications(std::make_unique<WebNotificationService>());

  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, OnWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
  emscripten_set_beforeunload_callback(nullptr, OnBeforeUnload);
  EM_ASM({
    // The browser announces the network coming and going; the engine counts the announcements.
    Module.korvelNetworkChanges = 0;
    function announce(e) { Module.korvelNetworkChanges++; console.log('[info] network: ' + e.type); }
    window.addEventListener('online', announce);
    window.addEventListener('offline', announce);
  });
  EM_ASM({
    // pagehide is the last event a phone's browser reliably sends before the page goes.
    window.addEventListener('pagehide', function() { Module['_korvel_web_quit'](); });
  });
  UpdateCanvasSize(app);
  lastNow_ = emscripten_get_now();
  return true;
}

void WebBackend::UpdateCanvasSize(App& app) {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  gPixelRatio = emscripten_get_device_pixel_ratio();
  int w = int(cssW * gPixelRatio + 0.5), h = int(cssH * gPixelRatio + 0.5);
  if (w <= 0 || h <= 0) return;
  if (w != pixelWidth_ || h != pixelHeight_) {
    emscripten_set_canvas_element_size(kCanvas, w, h);
    pixelWidth_ = w;
    pixelHeight_ = h;
  }
  gCanvasHeight = h;
  Screen& screen = app.engine().screen();
  screen.SetSize(w, h);
  screen.dpiScale = float(gPixelRatio);
  // The page's shell writes the CSS safe-area insets (env(safe-area-inset-*)) into data
  // attributes of the canvas; read them in CSS pixels.
  double top = EM_ASM_DOUBLE({ return parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--sat')) || 0; });
  double bottom = EM_ASM_DOUBLE({ return parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--sab')) || 0; });
  double left = EM_ASM_DOUBLE({ return parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--sal')) || 0; });
  double right = EM_ASM_DOUBLE({ return parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--sar')) || 0; });
  screen.safeArea = {float(left * gPixelRatio), float(bottom * gPixelRatio), float(w - (left + right) * gPixelRatio),
                     float(h - (top + bottom) * gPixelRatio)};
}

void WebBackend::PollEvents(App& app) {
  UpdateCanvasSize(app);
  SyncWebKeyboard(app.engine().input());
}

double WebBackend::FrameSeconds() {
  double now = emscripten_get_now();
  double dt = (now - lastNow_) / 1000.0;
  lastNow_ = now;
  return dt;
}

void WebBackend::Present(App& app) {
  if (renderer_) renderer_->Render(pixelWidth_, pixelHeight_);
}

void WebBackend::Shutdown(App& app) {
  renderer_.reset();
  gAudioStarted = false;
  if (context_ > 0) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
  context_ = 0;
  gApp = nullptr;
}

bool WebBackend::OpenAddress(const std::string& address) {
  if (!Application::IsOpenableAddress(address)) {
    log::Warning("refusing to open \"", address, "\": only http and https addresses are opened");
    return false;
  }
  // A new tab with no handle back to this page.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, address.c_str());
  return true;
}

bool WebBackend::IsNetworkReachable() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

unsigned WebBackend::NetworkChanges() {
  return static_cast<unsigned>(EM_ASM_INT({ return Module.korvelNetworkChanges | 0; }));
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void korvel_web_quit() {
  if (engine::gApp) engine::gApp->NotifyQuit();
}
// clang-format on
