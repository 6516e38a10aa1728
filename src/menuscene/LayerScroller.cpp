/*
 * Moves each layer along z towards the end point every frame and wraps it to the start.
 */
#include "menuscene/LayerScroller.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"

namespace Korvel {

void LayerScroller::Update() {
  if (!startPoint || !endPoint) return;
  const float startZ = startPoint->position().z, endZ = endPoint->position().z;
  const float step = speed * engine::GameTime().deltaTime;
  for (const auto& layer : layers) {
    if (!layer) continue;
    engine::Vec3 at = layer->position();
    // Expects startZ above endZ. From 10 to 0 with step 1, a layer at 0.4 stops at 0, then goes to
    // 9 next frame.
    if (at.z <= endZ) at.z = startZ;
    layer->SetPosition(engine::math::MoveTowards(at, {at.x, at.y, endZ}, step));
  }
}

}  // namespace Korvel
