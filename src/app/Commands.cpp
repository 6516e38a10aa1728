#include "app/Commands.h"

#include "app/ContentTool.h"
#include "app/SaveTool.h"

namespace korvel_app {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"save", RunSaveTool, "save-file tools: dump FILE [--meta], new-player FILE, new-shop FILE"},
      {"content", RunContentTool, "content check [DIR] [--fix-scores]: validate the authored catalogs"},
  };
  return commands;
}

}  // namespace korvel_app
