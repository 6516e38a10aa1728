#pragma once
// The game's touch controls by a name a driver from outside speaks (the browser test, scripts):
// "map", "back", "options", "news", "mission N" (the map's marker, N from 1), "play" (the mission
// card's), "continue" (the victory's), "pause", and "privacy continue" / "privacy opt out" while
// the data-privacy window is open. And where a control is on the screen, and a short
// line saying what is shown, for the same drivers.
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Rect.h"

namespace Korvel {

class UI_Touch;
class OptOutHandler;

// The data-privacy window while it is open, or null.
OptOutHandler* OpenPrivacyWindow();

// The control of that name in the scene shown now, or null.
UI_Touch* FindControl(std::string_view name);

// The control's box in screen pixels (origin bottom-left), or none when it is not shown.
std::optional<engine::ui::Rect> ScreenBoxOf(const UI_Touch& touch);

// "scene=Menu panel=Map card=0 stars=3,2,0,..." in the menu, "scene=Game stop=0 victory=0" in a
// mission ("privacy=1" after the scene while the data-privacy window is open, "connection=off"
// before the stars while the menu's connection notice shows the connection off); the stars are the
// player's per mission.
std::string ScreenState();

}  // namespace Korvel
