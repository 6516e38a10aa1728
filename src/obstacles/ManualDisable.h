#pragma once
// Switches its object off `delay` seconds after SetDisable (a trail lets its last particles die).
#include "engine/core/Component.h"

namespace Korvel {

class ManualDisable : public engine::Component {
 public:
  ManualDisable() { wantsFrameCalls_ = false; }
  float delay = 1;
  void SetDisable() { Invoke(&ManualDisable::Disable, delay); }
  // Switched off some other way first: the pending switch-off must not catch the next use.
  void OnDisable() override { CancelInvoke(); }

 private:
  void Disable() { gameObject().SetActive(false); }
};

}  // namespace Korvel
