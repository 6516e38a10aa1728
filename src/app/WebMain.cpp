// This file embeds JavaScript (EM_ASM), which the C++ formatter would break.
// clang-format off
// The browser's entry: mount the data folder on IndexedDB, load what an earlier visit saved,
// then hand the frame loop to the browser.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/app/FramePacer.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/log/Log.h"
#include "scenes/AutoplayOnwards.h"
#include "scenes/ControlLookup.h"
#include "ui/toolkit/UI_Touch.h"

namespace korvel_app {
namespace {

std::unique_ptr<engine::App> gWebApp;
engine::SoundBank gSounds;  // lives as long as the page: the sound managers play its clips
engine::FramePacer gPacer;

// Milliseconds of each animation frame given to making sounds until they are all made.
constexpr double kSoundSliceSeconds = 0.004;

// The browser calls back at the display's rate (60, 90, 120 Hz...); frames run at the game's
// target rate, the other callbacks are skipped.
void WebFrame(void*) {
  static bool drawnOnce = false;
  if (!gPacer.Due(emscripten_get_now() / 1000.0, engine::FramePacer::Rate(gWebApp->engine().time().targetFrameRate)))
    return;
  gWebApp->Tick();
  if (!drawnOnce) {
    drawnOnce = true;
    engine::log::Info("web: first frame drawn");
  }
  // After the frame, so the first one is drawn before any sound is made.
  if (!gSounds.ready()) gSounds.MakeSome(kSoundSliceSeconds);
}

}  // namespace

int RunWeb() {
  // The player's files live in /data, kept in the browser's IndexedDB between visits.
  EM_ASM({
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, function(err) {
      if (err) console.log('[warning] the saved data could not be read from browser storage: ' + err);
      Module.ccall('korvel_web_start', null, [], []);
    });
  });
  return 0;  // the runtime stays alive; korvel_web_start continues
}

}  // namespace korvel_app

extern "C" EMSCRIPTEN_KEEPALIVE void korvel_web_start() {
  using namespace korvel_app;
  engine::app::SetDataFolder("/data");
  gWebApp = std::make_unique<engine::App>(std::make_unique<engine::WebBackend>());
  if (!gWebApp->Init()) {
    EM_ASM({ Module.onAbort('this browser cannot run the game (WebGL2 is needed)'); });
    return;
  }
  // "?trace-input" in the address logs each touch (the browser test looks for them).
  if (EM_ASM_INT({ return new URLSearchParams(location.search).has('trace-input') ? 1 : 0; }))
    gWebApp->engine().input().SetTraceTouches(true);
  SetUpPlay(*gWebApp, gSounds);
  // "?autoplay=1": the autopilot plays and answers the end screens and the menu, as --autoplay.
  if (EM_ASM_INT({ return new URLSearchParams(location.search).get('autoplay') === '1' ? 1 : 0; }))
    Korvel::AddAutopilot(gWebApp->engine(), true);
  EM_ASM({ if (Module.korvelReady) Module.korvelReady(); });
  engine::log::Info("web: game started");
  emscripten_set_main_loop_arg(WebFrame, nullptr, 0, false);
}

// For drivers of the page (the browser test): where a named control is, as "x y width height
// screenWidth screenHeight" in screen pixels from the bottom left, or "" when it is not shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvel_control(const char* name) {
  static std::string answer;
  answer.clear();
  if (!korvel_app::gWebApp || !name) return answer.c_str();
  Korvel::UI_Touch* touch = Korvel::FindControl(name);
  const auto box = touch ? Korvel::ScreenBoxOf(*touch) : std::nullopt;
  if (!box) return answer.c_str();
  const engine::Screen& screen = korvel_app::gWebApp->engine().screen();
  char text[160];
  std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f %d %d", box->x, box->y, box->width, box->height, screen.width,
                screen.height);
  answer = text;
  return answer.c_str();
}

// What is shown, as ScreenState() says it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvel_state() {
  static std::string answer;
  answer = korvel_app::gWebApp ? Korvel::ScreenState() : "";
  return answer.c_str();
}
#endif
// clang-format on
