#pragma once
// How the desktop backend opens its window (the program's command line fills this in).
#include <optional>
#include <string>

namespace engine {

struct DesktopOptions {
  int width = 540;  // window size in screen points (portrait by default)
  int height = 960;
  bool fullscreen = false;
  bool vsync = true;
  // Render with SDL's offscreen driver (EGL, no window, no display needed).
  bool offscreen = false;
  // Write the frame shown at `screenshotAfter` seconds to this PNG file, then quit.
  std::optional<std::string> screenshot;
  double screenshotAfter = 0;
  // Write the frames shown from `recordFrom` to `recordTo` seconds, `recordFps` a second, as
  // numbered PNG files ("frame_00001.png", …) into this folder (made if missing), then quit.
  std::optional<std::string> recordDir;
  double recordFrom = 0;
  double recordTo = 0;
  int recordFps = 10;
  // Print frame time, draw calls and triangles once a second.
  bool stats = false;
  // Bloom on emissive parts; unset: on, except on a software renderer (too slow there).
  std::optional<bool> bloom;
  // 4× multisampled window; unset: on, except on a software renderer (there the samples live in
  // the process's own memory: some 17 MiB for a phone-sized window).
  std::optional<bool> msaa;
  // Stop after this many seconds (0: run until closed).
  double quitAfter = 0;
};

// True when a window system is reachable (an X11 or Wayland display is set).
bool HasDisplay();

}  // namespace engine
