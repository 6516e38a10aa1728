/*
 * Start measures the line and derives both ends of the climb; Update then moves only the light's y
 * and jumps back on arrival. The ends are measured once, so resizing the line later does not
 * change the path.
 */
#include "ui/toolkit/UI_LineLightAnim.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

namespace Korvel {

void UI_LineLightAnim::Start() {
  play = playOnStart;
  engine::ui::UISystem::Get().UpdateLayout();  // the line's height as laid out now
  const float h = lineRect ? lineRect->rect().height : 0;
  // A height of 200 gives 200 here and, with an offsetStart of 20, a start of -220.
  heightDestination = 100 + h / 2;
  startPos = -(heightDestination + offsetStart);
  PutLightAt(startPos);
}

void UI_LineLightAnim::Update() {
  if (!play || !lineLightRect) return;
  const engine::Vec2 at = lineLightRect->localPosition();
  const float y = engine::math::MoveTowards(at.y, heightDestination, speed * engine::GameTime().deltaTime);
  PutLightAt(y >= heightDestination ? startPos : y);
}

void UI_LineLightAnim::Stop() {
  play = false;
  PutLightAt(startPos);
}

void UI_LineLightAnim::PutLightAt(float y) {
  if (lineLightRect) lineLightRect->SetLocalPosition({lineLightRect->localPosition().x, y});
}

}  // namespace Korvel
