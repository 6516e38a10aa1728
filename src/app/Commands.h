#pragma once
// The program's sub-commands. Each tool adds one line to Commands() in Commands.cpp.
#include <vector>

namespace korvel_app {

struct Command {
  const char* name;
  int (*run)(int argc, char** argv);  // argv[0] is the command's name
  const char* help;
};

const std::vector<Command>& Commands();

// Plays the game (or the headless demo) from the play options.
int RunGame(int argc, char** argv);
// The headless demo: a small scene run for a few simulated seconds.
int RunHeadlessDemo(double seconds);

}  // namespace korvel_app
