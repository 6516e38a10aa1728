#pragma once
// The program's sub-commands. Each tool adds one line to Commands() in Commands.cpp.
#include <vector>

namespace engine {
class App;
class SoundBank;
}  // namespace engine

namespace korvel_app {

struct Command {
  const char* name;
  int (*run)(int argc, char** argv);  // argv[0] is the command's name
  const char* help;
};

const std::vector<Command>& Commands();

// Loads what the browser shows first. Its sounds are made afterwards, between frames, by
// whoever drives the frames (`sounds` lives as long as the page).
void SetUpPlay(engine::App& app, engine::SoundBank& sounds);

// The exit code of a played session that ended with `code`: when the player's progress could not
// be loaded or saved, that is said once more on stderr and the session fails (1), so a run that
// kept nothing never looks like a success.
int SessionExitCode(int code);

// Plays the game (or the headless demo) from the play options.
int RunGame(int argc, char** argv);
// The headless demo: a small scene run for a few simulated seconds.
int RunHeadlessDemo(double seconds);
// The browser build's start: mounts the saved data, then runs the game in the page's loop.
int RunWeb();

}  // namespace korvel_app
