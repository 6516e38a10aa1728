// This file embeds JavaScript (EM_ASM), which the C++ formatter would break.
// clang-format off
#include "engine/app/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::app {
namespace {
std::filesystem::path& Current() {
  static std::filesystem::path folder;
  return folder;
}
void Ensure(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) log::Error("cannot create the data folder ", folder.string(), ": ", ec.message());
}
}  // namespace

std::filesystem::path DefaultDataFolder() {
#ifdef __EMSCRIPTEN__
  return "/data";
#else
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "korvel";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "korvel";
  return std::filesystem::temp_directory_path() / "korvel";
#endif
}

const std::filesystem::path& DataFolder() {
  auto& folder = Current();
  if (folder.empty()) {
    folder = DefaultDataFolder();
    Ensure(folder);
  }
  return folder;
}

void NotifyDataWritten() {
#ifdef __EMSCRIPTEN__
  // Several files are written in one save; one sync once the current call is over covers them.
  // A microtask, not a timer: a save made while the page goes away (pagehide) must start its sync
  // before the page is torn down, and timers no longer run then.
  EM_ASM({
    if (Module.korvelSyncPending) return;
    Module.korvelSyncPending = true;
    queueMicrotask(function() {
      Module.korvelSyncPending = false;
      FS.syncfs(false, function(err) {
        if (err) console.warn('[warning] saving to browser storage failed: ' + err);
        else console.log('[info] data folder synced to browser storage');
      });
    });
  });
#endif
}

void SetDataFolder(const std::filesystem::path& folder) {
  Current() = folder;
  Ensure(folder);
}

}  // namespace engine::app
// clang-format on
