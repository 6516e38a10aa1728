#pragma once
// Fits its own rectangle to the screen's safe area (the part free of notches and rounded
// corners) once, when created; a later change of orientation is not followed. Inside an
// authoring tool a phone's safe area can be simulated; on a device the real one is always used.
#include "engine/app/Screen.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Korvel {

class UI_SafeArea : public engine::Component {
 public:
  enum class SimDevice { None = 0, iPhoneX = 1 };

  // Class-wide: which phone to simulate, and whether we run inside an authoring tool (never on
  // a device or in the game's own builds).
  static inline SimDevice Sim = SimDevice::None;
  static inline bool RunningInEditor = false;
  // Normalised safe rectangles (x, y, width, height as fractions of the screen): portrait, landscape.
  static constexpr engine::ScreenRect NSA_iPhoneX[2] = {{0, 0.04187192f, 1, 0.9039409f},
                                                        {0.054187194f, 0.056f, 0.89162564f, 0.944f}};

  UI_SafeArea() { wantsFrameCalls_ = false; }

  engine::Ref<engine::ui::RectTransform> Panel;
  engine::ScreenRect LastSafeArea{0, 0, 0, 0};

  void Awake() override;

 private:
  engine::ScreenRect GetSafeArea() const;
  void ApplySafeArea(const engine::ScreenRect& r);
};

}  // namespace Korvel
