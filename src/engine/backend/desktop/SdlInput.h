#pragma once
// SdlInput: turns SDL's pointer, wheel, gesture and key events into the engine's input. The
// mouse is finger 0; real touch fingers take ids 1, 2, ... while they are down. Positions are
// drawable pixels with the origin at the bottom left.
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>

#include "engine/input/Input.h"

namespace engine {

class SdlInput {
 public:
  // `pixelScale`: drawable pixels per window point; `height`: drawable height in pixels.
  // Returns true when the event was an input event.
  bool Handle(const SDL_Event& e, Input& input, float pixelScale, int width, int height);

 private:
  int FingerId(SDL_FingerID finger);

  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
