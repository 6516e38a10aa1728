#pragma once
// Switches its object off `delay` seconds after each enabling (pooled one-shot effects).
#include "engine/core/Component.h"

namespace Korvel {

class AutoDisable : public engine::Component {
 public:
  AutoDisable() { wantsFrameCalls_ = false; }
  float delay = 5;
  void OnEnable() override { Invoke(&AutoDisable::Disable, delay); }
  void OnDisable() override { CancelInvoke(); }

 private:
  void Disable() { gameObject().SetActive(false); }
};

}  // namespace Korvel
