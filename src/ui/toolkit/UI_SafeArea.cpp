/*
 * Turns a safe rectangle in screen pixels into anchors, which are fractions of the screen. Awake
 * does it once: GetSafeArea picks the real or the simulated rectangle, ApplySafeArea records it
 * and sets the anchors.
 */
#include "ui/toolkit/UI_SafeArea.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace Korvel {

namespace {
bool Same(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

void UI_SafeArea::Awake() {
  // A static local is initialised once however many instances awake, so the reset is registered a
  // single time.
  static const bool registered = engine::Engine::RegisterClassReset([] {
    Sim = SimDevice::None;
    RunningInEditor = false;
  });
  (void)registered;
  Panel = GetComponent<engine::ui::RectTransform>();
  if (!Panel) {
    engine::log::Warning("UI_SafeArea on '", gameObject().name(), "' has no rectangle to fit");
    return;
  }
  const engine::ScreenRect safe = GetSafeArea();
  if (!Same(safe, LastSafeArea)) ApplySafeArea(safe);
}

engine::ScreenRect UI_SafeArea::GetSafeArea() const {
  const engine::Screen& screen = engine::Engine::Current().screen();
  if (!RunningInEditor || Sim == SimDevice::None) return screen.safeArea;
  const float w = float(screen.width), h = float(screen.height);
  // A square screen counts as landscape. On a 1000 x 2000 portrait screen y becomes about 84 and
  // the height about 1808.
  const engine::ScreenRect& n = NSA_iPhoneX[w < h ? 0 : 1];
  return {n.x * w, n.y * h, n.width * w, n.height * h};
}

void UI_SafeArea::ApplySafeArea(const engine::ScreenRect& r) {
  LastSafeArea = r;
  const engine::Screen& screen = engine::Engine::Current().screen();
  const float w = float(screen.width), h = float(screen.height);
  if (w <= 0 || h <= 0) return;  // no screen yet: nothing to fit to
  Panel->SetAnchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}

}  // namespace Korvel
