#pragma once
// Base of the interface components. Enabling, disabling or destroying one tells the interface
// system that the widget tree changed, so its cached layout and draw list are rebuilt.
// Subclasses override OnWidgetEnable / OnWidgetDisable instead of OnEnable / OnDisable.
#include "engine/core/Component.h"

namespace engine::ui {

class UIBehaviour : public Component {
 public:
  UIBehaviour() { wantsFrameCalls_ = false; }
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() override;

 protected:
  virtual void OnWidgetEnable() {}
  virtual void OnWidgetDisable() {}
  // The tree or a widget's presence changed.
  static void MarkTreeChanged();
};

}  // namespace engine::ui
