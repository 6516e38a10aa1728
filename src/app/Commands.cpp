#include "app/Commands.h"

namespace korvel_app {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {};
  return commands;
}

}  // namespace korvel_app
