#pragma once
// BeamLayers: the laser beam drawn as a white-hot core inside its coloured body inside a wide
// faint glow, all additive, so that it glows on any GL, bloom or not. The beam's logic moves one
// line (its body); this copies the body's two points and its animated fade onto the other layers
// each frame, after the beam has aimed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

namespace Korvel {

class BeamLayers : public engine::Component {
 public:
  engine::Ref<engine::LineRenderer> body;
  std::vector<engine::Ref<engine::LineRenderer>> layers;

  void LateUpdate() override;
};

}  // namespace Korvel
