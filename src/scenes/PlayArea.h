#pragma once
// Where things sit in the game scene. The obstacles spawn in front of the ship (x about −10..10,
// z 20..26 in the shipped missions) and fly towards −z; the ship sits near the bottom of a
// portrait screen; the camera looks straight down on the play plane (y = 0).
#include "engine/math/Math.h"

namespace Korvel::PlayArea {

inline const engine::Vec3 kShipPosition{0, 0, -2};
// The camera: high above the plane, looking down, screen-up along +z. Half the view's height in
// world units: the view is 30 deep (z −5..25, the spawn lines at its top edge) and, on a
// 390 × 844 phone, 13 wide, which covers the spawn lines' x −6..6. That is about 28 pixels a unit
// there, so the obstacles' catalog widths (a small asteroid 1.7, a big one 4.3) read as 40 and
// 100 pixels or more; a wider view made them specks, a narrower one would lose the spawn lines'
// ends off the sides.
inline const engine::Vec3 kCameraPosition{0, 60, 10};
inline constexpr float kCameraHalfHeight = 15;

// Obstacles that leave this box are switched off (and score their leave points); it encloses the
// spawn lines and the ship with room to spare.
inline const engine::Vec3 kBoundaryCenter{0, 0, 14};
inline const engine::Vec3 kBoundarySize{90, 20, 64};
// Bullets that leave this box end at once.
inline const engine::Vec3 kProjectileBoundaryCenter{0, 0, 14};
inline const engine::Vec3 kProjectileBoundarySize{70, 20, 56};

}  // namespace Korvel::PlayArea
