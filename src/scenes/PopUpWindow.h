#pragma once
// The shared frame of the menu's pop-up screens (settings, news): a dimming backdrop that takes
// the touches behind the window, and a panel whose group alpha and "Window" child an animation
// controller drives with the boolean "Open":
//   Hidden   the window off, the group transparent (the default: nothing shows, nothing
//            takes touches)
//   Opened   the window on, fading and growing in over 0.25 s
//   Closing  fading and shrinking out over 0.18 s, then Hidden
// The animation runs on real time, so the screens work over the paused game. The window is a
// rounded card laid out as a column (its height follows its rows) and kept within the screen
// on short, landscape windows.
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace Korvel {

class UI_Touch;

struct PopUpWindow {
  engine::GameObject* backdrop = nullptr;  // takes the touches behind the window
  UI_Touch* backdropTouch = nullptr;
  engine::GameObject* panel = nullptr;  // group alpha and animator
  engine::ui::CanvasGroup* group = nullptr;
  engine::Animator* animator = nullptr;
  engine::GameObject* card = nullptr;  // the column the screen's rows go into
};

std::shared_ptr<const engine::AnimatorController> PopUpController();

// Builds the frame under `screen` (stretched over it); the card is `width` wide, and the
// rows' total height is expected to stay within `tallest` (landscape windows scale it down).
PopUpWindow BuildPopUpWindow(engine::GameObject& screen, float width, float tallest);

// A fixed-height row of the card (or of any column).
engine::GameObject& ColumnRow(engine::GameObject& column, const char* name, float height);

// A button in the shared look (rounded panel, outline, icon and caption or icon only) with its
// click sound; the touch control is on the returned object.
UI_Touch& PopUpButton(engine::GameObject& object, const char* caption, uint32_t glyph, engine::Vec4 color);

}  // namespace Korvel
