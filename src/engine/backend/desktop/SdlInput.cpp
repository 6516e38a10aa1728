/*
 * Translates SDL events, one at a time, into pushes on the engine's input. Mouse and touch are
 * tracked apart: a flag holds the left button's state, and a map ties each touching finger to a
 * small id. Both are set on down and cleared on up, so a move or up with no down before it is
 * dropped.
 */
#include "engine/backend/desktop/SdlInput.h"

#include <algorithm>

namespace engine {

// A finger already in the map keeps its id. With ids 1 and 3 held, a new finger gets 2.
int SdlInput::FingerId(SDL_FingerID finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  // The lowest id no finger holds now.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

bool SdlInput::Handle(const SDL_Event& e, Input& input, float pixelScale, int width, int height) {
  // Scales window points to pixels, then flips y: at scale 2 and height 1920, y = 100 becomes 1920
  // - 200 = 1720.
  auto mouse = [&](int x, int y) { return Vec2(float(x) * pixelScale, float(height) - float(y) * pixelScale); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as mouse events; the finger events below carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      mouseDown_ = true;
      input.Push({PointerAction::Down, 0, mouse(e.button.x, e.button.y)});
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
        input.Push({PointerAction::Move, 0, mouse(e.motion.x, e.motion.y)});
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return true;
      mouseDown_ = false;
      input.Push({PointerAction::Up, 0, mouse(e.button.x, e.button.y)});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window, top-left origin.
      const Vec2 p(e.tfinger.x * float(width), (1.0f - e.tfinger.y) * float(height));
      if (e.type == SDL_FINGERDOWN) {
        // Only a down may assign an id; moves and ups look theirs up, so a stray one cannot create
        // a finger.
        input.Push({PointerAction::Down, FingerId(e.tfinger.fingerId), p});
      } else if (fingers_.count(e.tfinger.fingerId)) {
        const int id = fingers_[e.tfinger.fingerId];
        input.Push({e.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move, id, p});
        // Frees the id for the next finger, once the up has been pushed with it.
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: input.PushScroll(e.wheel.preciseY); return true;
    // dDist is a fraction of the touch surface: a spread of 0.05 scrolls by 0.5.
    case SDL_MULTIGESTURE:
      // Two fingers spreading apart zoom in, like the wheel rolled forward.
      if (e.mgesture.numFingers == 2) input.PushScroll(e.mgesture.dDist * 10.0f);
      return true;
    case SDL_TEXTINPUT: input.PushText(e.text.text); return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is swallowed, so a held key gives one press and one release.
      if (e.key.repeat) return true;
      int key = 0;
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = Input::KeyEscape; break;
        case SDLK_BACKSPACE: key = Input::KeyBackspace; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Input::KeyReturn; break;
        case SDLK_F11: key = Input::KeyF11; break;
        default: return true;
      }
      input.PushKey(key, e.type == SDL_KEYDOWN);
      return true;
    }
    default: return false;
  }
}

}  // namespace engine
