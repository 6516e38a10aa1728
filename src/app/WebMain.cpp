// The browser's entry: mount the data folder on IndexedDB, load what an earlier visit saved,
// then hand the frame loop to the browser.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>

#include "app/Commands.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/log/Log.h"

namespace korvel_app {
namespace {

std::unique_ptr<engine::App> gWebApp;

void WebFrame(void*) {
  static bool drawnOnce = false;
  gWebApp->Tick();
  if (!drawnOnce) {
    drawnOnce = true;
    engine::log::Info("web: first frame drawn");
  }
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
  SetUpPlay(*gWebApp);
  EM_ASM({ if (Module.korvelReady) Module.korvelReady(); });
  engine::log::Info("web: game started");
  emscripten_set_main_loop_arg(WebFrame, nullptr, 0, false);
}
#endif
