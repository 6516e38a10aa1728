#pragma once
// The end and pause screens of the game scene, built inside the screens' objects the HUD gives
// (hud.victory, hud.gameOver, hud.pause): their windows in the shared look, their touch controls
// with click sounds, the count-up lines, stars and gauges, and the overlay with the home button
// that the game-over screen opens. Texts are the screens' own captions.
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace Korvel {

struct MissionHud;

void BuildEndScreens(const MissionHud& hud);
// The star pictures' controller (the end screens' and the mission map's): boolean "Idle" (lit
// or not) and trigger "Flash" (a pop, then lit).
std::shared_ptr<const engine::AnimatorController> StarController();

}  // namespace Korvel
