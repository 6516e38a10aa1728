#pragma once
// The windowed play path: korvel [--window WxH] [--fullscreen] [--no-vsync] [--offscreen]
// [--screenshot FILE.png [--after SECONDS]] [--demo | --demo-crowd] [--stats] [--bloom on|off].
#include <string>
#include <vector>

#include "app/PlayOptions.h"
#include "engine/backend/desktop/DesktopOptions.h"

namespace korvel_app {

struct DesktopFlags {
  engine::DesktopOptions desktop;
  bool demo = false;
  bool crowd = false;
};

// Reads the desktop flags from the play options' leftovers. False, with the reason in
// `error`, when a flag is unknown or its value malformed.
bool ParseDesktopFlags(const std::vector<std::string>& rest, DesktopFlags& out, std::string& error);
const char* DesktopUsage();

// Opens the window (or the offscreen surface) and runs until it closes. Exit status.
int RunDesktop(const PlayOptions& options);

}  // namespace korvel_app
