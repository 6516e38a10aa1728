/*
 * Returns without touching the layers when the body is gone, and skips a lost layer while the rest
 * still get mode, points and colour.
 */
#include "scenes/BeamLayers.h"

#include "engine/render/LineRenderer.h"

namespace Korvel {

void BeamLayers::LateUpdate() {
  const engine::LineRenderer* from = body.Get();
  if (!from) return;
  for (const engine::Ref<engine::LineRenderer>& ref : layers)
    if (engine::LineRenderer* layer = ref.Get()) {
      layer->useWorldSpace = from->useWorldSpace;
      layer->SetPositions(from->positions());
      layer->SetColor(from->GetColor());
    }
}

}  // namespace Korvel
