#pragma once
// `korvel balance [--seeds K] [--json] [--content DIR]`: how the catalog plays. The autopilot flies
// every mission and every expedition on seeds 1..K (3 by default), each run in an engine of its
// own, one after another (the game's class-wide state allows one engine at a time); then the
// campaign autopilot plays the whole game on each seed from a fresh record in a temporary folder.
// Prints a table per mode and the campaign's summary lines (with --json: one JSON line per mission,
// expedition and campaign, then a verdict line).
//
// Exit status 1 when the catalog is out of balance: a mission won on fewer than two thirds of the
// seeds, a mission that no seed finishes with three stars, or a mission whose unlock conditions ask
// for more stars than the missions open before it can yield (CheckStarGates). 2 on a bad flag, 1
// when the content has problems.
namespace korvel_app {

int RunBalanceTool(int argc, char** argv);

}  // namespace korvel_app
