#include "app/Commands.h"

#include "app/ContentTool.h"

namespace korvel_app {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"content", RunContentTool, "content check [DIR] [--fix-scores]: validate the authored catalogs"},
  };
  return commands;
}

}  // namespace korvel_app
