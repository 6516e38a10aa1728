/*
 * Records each piece's pose once in Awake, reapplies it at each enable, then checks periodically
 * until no piece is active, at which point the set switches itself off.
 */
#include "obstacles/DebrisOwner.h"

#include "engine/core/GameObject.h"

namespace Korvel {

void DebrisOwner::Awake() {
  initPos_.clear();
  initRot_.clear();
  for (const auto& piece : debris) {
    engine::GameObject* obj = piece.Get();
    // An empty reference still gets an entry, so index i means the same piece in all three lists.
    initPos_.push_back(obj ? obj->transform().localPosition() : engine::Vec3(0));
    initRot_.push_back(obj ? obj->transform().rotation() : engine::math::kIdentity);
  }
}

void DebrisOwner::OnEnable() {
  for (size_t i = 0; i < debris.size(); ++i) {
    engine::GameObject* obj = debris[i].Get();
    if (!obj) continue;
    obj->SetActive(true);
    obj->transform().SetLocalPosition(initPos_[i]);
    obj->transform().SetRotation(initRot_[i]);
  }
  InvokeRepeating(&DebrisOwner::CheckAllDebrisDestroyed, kCheckPeriod, kCheckPeriod);
}

void DebrisOwner::CheckAllDebrisDestroyed() {
  for (const auto& piece : debris)
    if (piece && piece->activeSelf()) return;
  gameObject().SetActive(false);
}

}  // namespace Korvel
