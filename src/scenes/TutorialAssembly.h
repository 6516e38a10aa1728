#pragma once
// The first mission's hint overlay on the HUD's canvas: a finger that presses (hold to fire) or
// slides (slide to aim), with its caption, at the two hint places. It never takes a touch.
namespace engine {
class GameObject;
}

namespace Korvel {

class UI_Tutorial;

UI_Tutorial& BuildTutorial(engine::GameObject& canvas);

}  // namespace Korvel
