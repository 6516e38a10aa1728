#pragma once
// `korvel --mission N`: one mission started directly (as the launcher would after creating the
// persistent root), in a window or headless; with --autoplay the autopilot plays it and prints one
// JSON line per run, with --bench also the simulation speed and the busiest wave's frame cost.
#include "app/PlayOptions.h"

namespace korvel_app {

// Exit status: 0 when every run ended (victory or defeat), 1 when the content cannot be read or a
// run did not end, 2 for a mission the catalog does not have or flags that do not go together.
int RunMission(const PlayOptions& options);

}  // namespace korvel_app
