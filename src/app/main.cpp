// korvel: the game and its command-line tools.
//   korvel [play options]          play (see korvel --help)
//   korvel save ...                save-file tools
//   korvel content check [DIR]     content checks
#include <cstring>
#include <string>

#include "app/Commands.h"

int main(int argc, char** argv) {
  if (argc >= 2) {
    for (const auto& cmd : korvel_app::Commands())
      if (std::strcmp(argv[1], cmd.name) == 0) return cmd.run(argc - 1, argv + 1);
  }
  return korvel_app::RunGame(argc, argv);
}
