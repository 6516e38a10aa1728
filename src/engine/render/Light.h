#pragma once
// Light: the scene's directional light. It shines along its object's forward direction; the
// first enabled one lights the scene (the renderer has one directional light plus the
// RenderWorld's ambient colour).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Light : public Component {
 public:
  Light() { wantsFrameCalls_ = false; }

  Vec3 color{1, 0.97f, 0.92f};
  float intensity = 1;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
