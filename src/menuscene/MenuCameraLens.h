#pragma once
// Keeps the menu camera's view wide enough across: the camera's vertical field of view is
// `fieldOfView` in a landscape or square window and opens up in a portrait one, so that the view
// is never narrower than `minHorizontalFieldOfView` (a phone held upright still shows the ship
// and the bay around it, not a slice of them).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Korvel {

class MenuCameraLens : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::Camera> lensCamera;
  float fieldOfView = 52;               // vertical, degrees
  float minHorizontalFieldOfView = 44;  // degrees

  // The vertical field of view for a window of this aspect (width ÷ height).
  float FieldOfViewFor(float aspect) const;

  void LateUpdate() override;
};

}  // namespace Korvel
