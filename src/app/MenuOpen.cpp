/*
 * Starts the game on the main menu with a chosen panel open. One table pairs each panel name with
 * the function that opens it, and the command-line parser, the messages and RunMenuPanel all work
 * from that table. OpenMenuOn cannot open the panel at once, because the menu has to load and
 * start first, so it leaves a MenuOpener behind that waits for it. The opening functions look up
 * their screen when they run and do nothing if it is not there.
 */
#include "app/MenuOpen.h"

#include <cstdio>
#include <memory>

#include "app/DesktopMain.h"
#include "app/PlayOptions.h"
#include "core/SceneReferences.h"
#include "core/content/Content.h"
#include "core/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "scenes/GameStart.h"
#include "ui/menus/UI_Dashboard.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_News.h"
#include "ui/menus/UI_Settings.h"

namespace korvel_app {

namespace {

using Korvel::UI_MainMenu;

void Select(UI_MainMenu::PanelName panel) {
  if (UI_MainMenu* menu = UI_MainMenu::Instance()) menu->SelectPanel(panel, false);
}

// Waits for the menu's first frame (which picks its own starting panel), then opens the panel.
class MenuOpener : public engine::Component {
 public:
  void (*open)() = nullptr;
  void Update() override {
    const UI_MainMenu* menu = UI_MainMenu::Instance();
    // Tried again each frame: the menu may not exist yet, or may exist without having started. A
    // panel opened before that would be replaced by the menu's own choice.
    if (!menu || !menu->started()) return;
    if (open) open();
    // Cleared so that the panel is opened once, even if Update should run again before the object
    // is gone.
    open = nullptr;
    engine::Destroy(&gameObject());
  }
};

}  // namespace

const std::vector<MenuPanelOpening>& MenuPanelOpenings() {
  // The lambdas capture nothing, which lets them convert to the plain function pointers of the
  // table. The table is static, so pointers from FindMenuPanelOpening stay valid until the program
  // ends.
  static const std::vector<MenuPanelOpening> openings = {
      {"menu", [] { Select(UI_MainMenu::PanelName::Menu); }},
      {"map", [] { Select(UI_MainMenu::PanelName::Map); }},
      {"customization", [] { Select(UI_MainMenu::PanelName::Customization); }},
      {"settings",
       [] {
         if (Korvel::UI_Settings* settings = Korvel::UI_Settings::Instance()) settings->OpenSettings();
       }},
      {"news",
       [] {
         if (engine::GameObject* screen = engine::Engine::Current().Find("News"))
           if (auto* news = screen->GetComponent<Korvel::UI_News>()) news->OpenPanel();
       }},
      {"dashboard",
       [] {
         // Goes to the menu panel first, then toggles only a closed dashboard, since Toggle on an
         // open one would close it.
         Select(UI_MainMenu::PanelName::Menu);
         if (Korvel::UI_Dashboard* dashboard = Korvel::UI_Dashboard::instance();
             dashboard && !dashboard->openDashboard())
           dashboard->Toggle();
       }},
  };
  return openings;
}

const MenuPanelOpening* FindMenuPanelOpening(const std::string& name) {
  // The match is exact: "map" is found, "Map" is not.
  for (const MenuPanelOpening& opening : MenuPanelOpenings())
    if (name == opening.name) return &opening;
  return nullptr;
}

std::string MenuPanelNames() {
  std::string names;
  for (const MenuPanelOpening& opening : MenuPanelOpenings())
    names += (names.empty() ? "" : ", ") + std::string(opening.name);
  return names;
}

int RunMenuPanel(const PlayOptions& options) {
  const MenuPanelOpening* opening = options.open ? FindMenuPanelOpening(*options.open) : nullptr;
  if (!opening) return 2;  // the parser refuses unknown names
  // Flags are judged before the content is loaded, so a wrong combination is answered at once.
  if (options.mission || options.gate || options.autoplay) {
    std::fputs("korvel: --open starts on the menu, so it goes with none of --mission, --gate and --autoplay\n", stderr);
    return 2;
  }
  if (options.headless) {
    std::fputs("korvel: --open shows a panel: it needs a window (or --offscreen), not --headless\n", stderr);
    return 2;
  }
  auto content = std::make_shared<Korvel::Content>();
  if (!Korvel::ContentLoader::LoadForGame(Korvel::ContentLoader::Folder(), *content)) {
    std::fputs("korvel: the content has problems (see the log); korvel content check lists them\n", stderr);
    return 1;
  }
  return RunInWindow(options, [&](engine::Engine& e, engine::SoundBank& sounds, const DesktopFlags&) {
    // The game is prepared before the scene is requested, so that the menu finds the content and
    // the sounds when it loads.
    Korvel::PrepareGame(e, sounds, content, Korvel::SceneReferences::MenuScene);
    OpenMenuOn(e, *opening);
    return 0;
  });
}

void OpenMenuOn(engine::Engine& engine, const MenuPanelOpening& opening) {
  engine::GameObject& go = engine.CreateGameObject("MenuOpener");
  go.AddComponent<MenuOpener>().open = opening.open;
  // Must be marked before LoadScene, or the opener would go with the scene it was created in and
  // the panel would never open.
  engine::DontDestroyOnLoad(go);
  engine.LoadScene(Korvel::SceneReferences::MenuScene);
}

}  // namespace korvel_app
