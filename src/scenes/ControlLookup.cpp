/*
 * Turns a control's name into the live UI_Touch, gives that touch's screen rectangle, and sums up
 * the current scene as one line of text. Each call looks the objects up afresh through singletons,
 * the engine's Find and component references, and keeps no state of its own. Both the name lookup
 * and the state line consider the privacy window first, then a running mission, then the menu.
 * FindControl does not test whether a control is visible; ScreenBoxOf does, by returning no box
 * for an inactive object.
 */
#include "scenes/ControlLookup.h"

#include <charconv>

#include "core/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "flow/AnalyticsManager.h"
#include "flow/UI_InternetConnection.h"
#include "mission/GameController.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_Pause.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/UI_LevelSelection.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

namespace {

GameMenu* MenuLauncher() {
  engine::GameObject* canvas = engine::Engine::Current().Find("Menu");
  return canvas ? canvas->GetComponent<GameMenu>() : nullptr;
}

}  // namespace

// The data-privacy window, while it is open over whatever scene.
OptOutHandler* OpenPrivacyWindow() {
  const AnalyticsManager* statistics = AnalyticsManager::Instance();
  OptOutHandler* window = statistics ? statistics->optOutHandler.Get() : nullptr;
  return window && window->IsOpen() ? window : nullptr;
}

UI_Touch* FindControl(std::string_view name) {
  // Tested before the scene branches because this window can lie over either scene.
  if (name == "privacy continue" || name == "privacy opt out") {
    OptOutHandler* window = OpenPrivacyWindow();
    if (!window) return nullptr;
    return name == "privacy continue" ? window->continueButton.Get() : window->optOutButton.Get();
  }
  // Once a GameController exists this branch answers for good, so menu names such as "map" give
  // null during a mission.
  if (const GameController* game = GameController::instance()) {
    const MissionHud* hud = MissionHudOf(*game);
    if (!hud) return nullptr;
    if (name == "continue") return hud->victory ? hud->victory->continueButton.Get() : nullptr;
    if (name == "pause") return hud->pause ? hud->pause->pauseButton.Get() : nullptr;
    return nullptr;
  }
  UI_MainMenu* menu = UI_MainMenu::Instance();
  UI_MapMenu* map = UI_MapMenu::instance();
  if (!menu || !map) return nullptr;
  if (name == "map") return menu->mapButton.Get();
  if (name == "back") return menu->backButton.Get();
  if (name == "play") return map->playButton.Get();
  if (GameMenu* launcher = MenuLauncher()) {
    if (name == "options") return launcher->optionButton.Get();
    if (name == "news") return launcher->newsButton.Get();
  }
  constexpr std::string_view kMission = "mission ";
  // On a name shorter than the prefix, substr just returns the whole name, and the comparison
  // fails without an exception.
  if (name.substr(0, kMission.size()) == kMission) {
    int number = 0;
    const std::string_view digits = name.substr(kMission.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole remainder must be a number: "mission 3" gives 3 and so index 2, while "mission 3x"
    // stops early and "mission " has no digits. The test for below 1 comes before the cast to
    // size_t, where a negative number would turn into a huge one.
    if (error != std::errc() || end != digits.data() + digits.size() || number < 1 ||
        size_t(number) > map->missionSelections.size())
      return nullptr;
    UI_LevelSelection* marker = map->missionSelections[size_t(number - 1)].LevelSelection.Get();
    return marker ? marker->levelButton.Get() : nullptr;
  }
  return nullptr;
}

std::optional<engine::ui::Rect> ScreenBoxOf(const UI_Touch& touch) {
  if (!touch.gameObject().activeInHierarchy()) return std::nullopt;
  const auto* rect = touch.gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return std::nullopt;
  engine::Vec2 corners[4];
  rect->GetWorldCorners(corners);
  // Taking the smallest and largest coordinates of all four corners gives an upright box even when
  // the control is rotated or mirrored.
  engine::Vec2 lo = corners[0], hi = corners[0];
  for (const engine::Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return engine::ui::Rect::MinMax(lo, hi);
}

std::string ScreenState() {
  std::string state = "scene=" + engine::Engine::Current().activeScene().name();
  if (OpenPrivacyWindow()) state += " privacy=1";
  if (const GameController* game = GameController::instance()) {
    // The mission's line ends here, without the stars.
    state += " stop=" + std::to_string(game->gameStop) + " victory=" + std::to_string(game->levelCompleted);
    return state;
  }
  if (const UI_MainMenu* menu = UI_MainMenu::Instance()) {
    // Indexed by the value of lastPanel(), so the order and number of names must match that enum.
    static const char* const kPanels[] = {"Menu", "Map", "Customization"};
    state += std::string(" panel=") + kPanels[int(menu->lastPanel())];
    if (const UI_MapMenu* map = UI_MapMenu::instance()) state += " card=" + std::to_string(map->selectLevel);
  }
  // The menu's connection notice while it believes the connection is off.
  if (const engine::GameObject* holder = engine::Engine::Current().Find("InternetConnection"))
    if (const auto* notice = holder->GetComponent<UI_InternetConnection>(); notice && !notice->connected)
      state += " connection=off";
  state += " stars=";
  const auto& missions = PlayerData::current.levelDatas;
  // The comma goes before every entry but the first: 3, 2 and 0 stars give "3,2,0", and an empty
  // list leaves "stars=" bare.
  for (size_t i = 0; i < missions.size(); ++i) state += (i ? "," : "") + std::to_string(missions[i].stars);
  return state;
}

}  // namespace Korvel
