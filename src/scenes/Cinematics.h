#pragma once
// The game scene's cut scenes and their overlay: the caption line, the screen-wide touch that
// reveals the skip button, and the skip button; and the two cut scenes the mission catalog
// names (by cinematicID): 0, the road out of the asteroid belt, and 1, the campaign's end. Each
// is generated scenery (the ship, a planet, drifting rocks, its own camera and light) moved by
// a timeline, with its captions.
#include <vector>

#include "flow/CinematicController.h"

namespace engine {
class Scene;
}

namespace Korvel {

inline constexpr int kCinematicCanvasOrder = 15;  // over the HUD and end screens, under the fader

std::vector<CinematicController::CinematicData> CinematicDatas(bool visuals);

// Fills the controller's authored fields: its overlay, its container and its cut scenes.
void BuildCinematics(engine::Scene& scene, CinematicController& controller, bool visuals);

}  // namespace Korvel
