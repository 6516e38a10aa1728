/*
 * Keeps the sub-commands in one fixed table of name, entry function and help text; a new tool
 * needs its header included here and one row.
 */
#include "app/Commands.h"

#include "app/BalanceTool.h"
#include "app/ContentTool.h"
#include "app/GateTool.h"
#include "app/SaveTool.h"

namespace korvel_app {

const std::vector<Command>& Commands() {
  // Built on the first call and kept until the program exits, so the returned reference stays
  // valid.
  static const std::vector<Command> commands = {
      {"save", RunSaveTool,
       "save-file tools: dump FILE [--meta] (GameData.gd, Shop.data, data/GameSettings.txt), new-player FILE, new-shop "
       "FILE"},
      {"content", RunContentTool, "content check [DIR] [--fix-scores]: validate the authored catalogs"},
      {"balance", RunBalanceTool,
       "balance [--seeds K] [--json] [--content DIR]: the autopilot over every mission, expedition and the "
       "campaign; exit 1 when the catalog is out of balance"},
      {"gate", RunGateTool, "gate set-password [DIR]: a new access password for the launch gate (read from stdin)"},
  };
  return commands;
}

}  // namespace korvel_app
