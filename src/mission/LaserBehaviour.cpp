/*
 * Multiplies the sizes stored in Awake, never the current ones, so powers do not compound: 2
 * followed by 0.5 gives half the authored size.
 */
#include "mission/LaserBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace Korvel {

void LaserBehaviour::Awake() {
  if (laserMeshTransform) initScale_ = laserMeshTransform->localScale();
  if (box) initBoxSize_ = box->size;
}

void LaserBehaviour::SetPower(float percentage) {
  if (laserMeshTransform) laserMeshTransform->SetLocalScale(initScale_ * percentage);
  if (box) box->size = initBoxSize_ * percentage;
}

}  // namespace Korvel
