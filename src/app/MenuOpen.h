#pragma once
// `korvel --open PANEL`: the menu scene opened straight on one of its panels (for pictures of
// it: `--offscreen --screenshot FILE --after S --open map`). The start skips the launcher, as
// `--mission N` does, with the player's own records from the data folder.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace korvel_app {

// What `--open NAME` opens, once the menu has set itself up. One line per panel in MenuOpen.cpp.
struct MenuPanelOpening {
  const char* name;
  void (*open)();
};
const std::vector<MenuPanelOpening>& MenuPanelOpenings();
// Null when no panel has that name.
const MenuPanelOpening* FindMenuPanelOpening(const std::string& name);
// "menu, map, customization, dashboard": the names, for messages.
std::string MenuPanelNames();

// The game started on the menu's panel `options.open`, in a window (or offscreen). Exit status.
struct PlayOptions;
int RunMenuPanel(const PlayOptions& options);

// Loads the menu scene and opens `opening` on it when the main menu has had its first frame.
void OpenMenuOn(engine::Engine& engine, const MenuPanelOpening& opening);

}  // namespace korvel_app
