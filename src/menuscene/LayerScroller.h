#pragma once
// Scenery layers (star and dust planes) that move endlessly from a start depth to an end depth:
// each one travels towards the end plane and, once there, starts again at the start plane.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Korvel {

class LayerScroller : public engine::Component {
 public:
  // Authored.
  float speed = 1;  // units per second
  engine::Ref<engine::Transform> startPoint;
  engine::Ref<engine::Transform> endPoint;
  std::vector<engine::Ref<engine::Transform>> layers;

  void Update() override;
};

}  // namespace Korvel
