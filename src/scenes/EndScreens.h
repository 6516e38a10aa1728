#pragma once
// The end and pause screens of the game scene, built inside the screens' objects the HUD gives
// (hud.victory, hud.gameOver, hud.pause): their windows in the shared look, their touch controls
// with click sounds, the count-up lines, stars and gauges, and the overlay with the home button
// that the game-over screen opens. Texts are the screens' own captions.
namespace Korvel {

struct MissionHud;

void BuildEndScreens(const MissionHud& hud);

}  // namespace Korvel
