#pragma once
// `korvel --headless --autoplay --expedition N [--seed S] [--runs K] [--seconds T]`: the autopilot
// flies expedition N under its current contract (fresh records each run, nothing saved) and
// prints one JSON line per run. `korvel --expedition N [--autoplay]`: expedition N in a window on
// the player's own record (what the run pays is kept, home leads to their menu), flown by the
// player or watched; refused while the expedition's next contract waits.
#include "app/PlayOptions.h"

namespace korvel_app {

// Exit status: 0 when every run ended with the ship lost, 1 when the content cannot be read or a
// run was still going at its time limit, 2 for an expedition the catalog lacks or flags that do
// not go together.
int RunExpedition(const PlayOptions& options);

}  // namespace korvel_app
