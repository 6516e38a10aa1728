#pragma once
// The root of a debris set: puts its pieces back in place each time the set is taken from its
// pool, and returns the set to the pool once every piece is gone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Korvel {

class DebrisOwner : public engine::Component {
 public:
  DebrisOwner() { wantsFrameCalls_ = false; }

  // Authored: the pieces, children of the set.
  std::vector<engine::Ref<engine::GameObject>> debris;

  const std::vector<engine::Ref<engine::GameObject>>& _Debris() const { return debris; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { CancelInvoke(); }

  static constexpr float kCheckPeriod = 2.0f;

 private:
  void CheckAllDebrisDestroyed();
  std::vector<engine::Vec3> initPos_;
  std::vector<engine::Quat> initRot_;
};

}  // namespace Korvel
