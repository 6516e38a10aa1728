#pragma once
// Where things sit in the game scene. The obstacles spawn in front of the ship (x about −10..10,
// z 20..26 in the shipped missions) and fly towards −z; the ship sits near the bottom of a
// portrait screen; the camera looks straight down on the play plane (y = 0).
#include "engine/math/Math.h"

namespace Korvel::PlayArea {

inline const engine::Vec3 kShipPosition{0, 0, -3};
// The camera: high above the plane, looking down, screen-up along +z. Half the view's height in
// world units; with a 9:16 screen the view is 20 wide and 36 deep.
inline const engine::Vec3 kCameraPosition{0, 60, 11};
inline constexpr float kCameraHalfHeight = 18;

// Obstacles that leave this box are switched off (and score their leave points); it encloses the
// spawn lines and the ship with room to spare.
inline const engine::Vec3 kBoundaryCenter{0, 0, 14};
inline const engine::Vec3 kBoundarySize{90, 20, 64};
// Bullets that leave this box end at once.
inline const engine::Vec3 kProjectileBoundaryCenter{0, 0, 14};
inline const engine::Vec3 kProjectileBoundarySize{70, 20, 56};

}  // namespace Korvel::PlayArea
