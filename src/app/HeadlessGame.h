#pragma once
// `korvel --headless [--seconds N] [--data-dir DIR] [--autoplay] [--gate]`: the real game, started
// as a player's start is (the launcher scene, the player's records from the data folder), run
// without a window or sound for N simulated seconds, then quit as a closed window quits (the
// records are saved). It prints each scene it goes through with the simulated time it started at.
#include <functional>
#include <string>

#include "app/PlayOptions.h"

namespace korvel_app {

// Exit status: 0 when the run lasted its time (or the game quit by itself), 1 when the content has
// problems or the player's progress could not be loaded or saved.
int RunHeadlessGame(const PlayOptions& options);

// `korvel --headless --autoplay --campaign [--seed S] [--runs K] [--data-dir DIR]`: the campaign
// autopilot from the launcher on a fresh record (in DIR, which must hold no record yet, or in a
// temporary folder removed afterwards: the player's own progress is never touched). Prints one JSON
// line per run and the summary line. Exit status 0 when the campaign is complete, 3 when it is
// stuck, 1 on content or save problems, 2 on a bad data folder.
int RunHeadlessCampaign(const PlayOptions& options);

// The campaign autopilot once, from a fresh record in the data folder already set, giving each line
// to `print`. 0 when the campaign is complete, 3 when it is stuck, 1 on content or save problems.
int PlayHeadlessCampaign(unsigned long long seed, int maxRuns, const std::function<void(const std::string&)>& print);

}  // namespace korvel_app
