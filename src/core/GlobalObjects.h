#pragma once
// The persistent root: the object that carries every manager that must outlive a scene. The first
// copy wins and marks its object to survive scene changes; a later copy removes itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class GlobalObjects : public engine::Component {
 public:
  GlobalObjects() { wantsFrameCalls_ = false; }
  static GlobalObjects* Instance() { return instance_.Get(); }

  void Awake() override;

 private:
  static engine::Ref<GlobalObjects> instance_;
  static const bool reset_;
};

}  // namespace Korvel
