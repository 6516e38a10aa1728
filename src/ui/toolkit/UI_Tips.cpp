/*
 * Draws a random index into the tips and writes that tip to the label; an empty list ends before
 * the draw.
 */
#include "ui/toolkit/UI_Tips.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace Korvel {

void UI_Tips::ShowTip() {
  if (tips.empty()) {
    engine::log::Warning("UI_Tips on '", gameObject().name(), "' has no tips to show");
    return;
  }
  const int index = engine::Rand().Range(0, int(tips.size()));
  if (tipText) tipText->SetText(tips[size_t(index)]);
}

}  // namespace Korvel
