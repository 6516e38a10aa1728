#pragma once
// The windowed play path: korvel [--window WxH] [--fullscreen] [--no-vsync] [--offscreen]
// [--screenshot FILE.png [--after SECONDS]] [--demo | --demo-crowd | --demo-stage] [--stats] [--bloom on|off].
#include <functional>
#include <string>
#include <vector>

#include "app/PlayOptions.h"
#include "engine/backend/desktop/DesktopOptions.h"

namespace engine {
class Engine;
class SoundBank;
}  // namespace engine

namespace korvel_app {

struct DesktopFlags {
  engine::DesktopOptions desktop;
  bool demo = false;
  bool crowd = false;
  bool stage = false;  // the menu's 3D set alone
};

// Reads the desktop flags from the play options' leftovers. False, with the reason in
// `error`, when a flag is unknown or its value malformed.
bool ParseDesktopFlags(const std::vector<std::string>& rest, DesktopFlags& out, std::string& error);
const char* DesktopUsage();

// Reads the window flags, opens the window (or the offscreen surface), lets `setUp` fill the
// started engine and runs until the window closes. `setUp` returns 0 to play, or the exit status
// to stop with (after saying why). The one way every windowed command starts. Exit status.
using WindowSetUp = std::function<int(engine::Engine& engine, engine::SoundBank& sounds, const DesktopFlags& flags)>;
int RunInWindow(const PlayOptions& options, const WindowSetUp& setUp);

// The game (or the renderer's demos) in a window. Exit status.
int RunDesktop(const PlayOptions& options);

}  // namespace korvel_app
