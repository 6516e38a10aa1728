#pragma once
// The settings screen as the menu and the game scene show it: its own canvas above the HUD and
// the end and pause screens (below the loading screen and the fader), a pop-up window with the
// music, sound and vibration rows, the two page buttons, a hidden sign-in row, and a tab strip
// (settings, credits) that only the menu offers (UI_Settings::EnableCredits).
#include "engine/core/Scene.h"

namespace Korvel {

class UI_Settings;

// Canvas order of the settings screen: over the end screens (10), under the loader (900).
inline constexpr int kSettingsCanvasOrder = 20;

UI_Settings& BuildSettingsScreen(engine::Scene& scene);

}  // namespace Korvel
