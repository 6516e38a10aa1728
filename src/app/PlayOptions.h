#pragma once
// The play-mode command line: korvel [--headless] [--seconds N] [--data-dir DIR] ...
#include <optional>
#include <string>
#include <vector>

namespace korvel_app {

struct PlayOptions {
  bool headless = false;
  double seconds = 5.0;  // how long a headless run lasts (simulated)
  bool secondsGiven = false;
  // The access gate holds the launch (--gate; always in a build configured with KORVEL_GATED).
  bool gate = false;
  std::optional<std::string> dataDir;
  bool help = false;
  // --mission N: play that mission (N counts as the missions' names do: 1 is "Mission 1").
  std::optional<int> mission;
  // --expedition N: fly expedition N (1 = the first) under its current contract.
  std::optional<int> expedition;
  // The autopilot (--autoplay [--seed S] [--runs K] [--bench]).
  bool autoplay = false;
  unsigned long long seed = 1;
  int runs = 1;
  bool bench = false;
  bool runsGiven = false;
  // --campaign (with --headless --autoplay): the autopilot plays the whole campaign from a fresh
  // record through the real menu; --runs K bounds its runs.
  bool campaign = false;
  // --open PANEL: the menu opened on one panel (a name of MenuPanelOpenings()).
  std::optional<std::string> open;
  // Flags this parser does not know, in order, for the window backends to read.
  std::vector<std::string> rest;
};

// False, with the reason in `error`, when a flag is malformed (a missing or bad value).
bool ParsePlayOptions(int argc, char** argv, PlayOptions& out, std::string& error);
const char* PlayUsage();

}  // namespace korvel_app
