/*
 * Refits the camera's vertical field of view to its current aspect on every late update.
 */
#include "menuscene/MenuCameraLens.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace Korvel {

float MenuCameraLens::FieldOfViewFor(float aspect) const {
  if (!(aspect > 0)) return fieldOfView;
  const float halfWide = minHorizontalFieldOfView * 0.5f * engine::math::kDeg2Rad;
  // The half-angle tangents differ by the aspect: 44 degrees across at aspect 0.5 needs about 78,
  // while aspect 1 needs 44 and is raised to 52.
  const float needed = 2 * std::atan(std::tan(halfWide) / aspect) * engine::math::kRad2Deg;
  return std::clamp(needed, fieldOfView, 120.0f);
}

void MenuCameraLens::LateUpdate() {
  if (lensCamera) lensCamera->fieldOfView = FieldOfViewFor(lensCamera->aspect());
}

}  // namespace Korvel
