/*
 * Drives the star animators by index: IdleStars sets them all at once, while FlashStars checks the
 * count and leaves the timed sequence to FlashProcess.
 */
#include "ui/toolkit/UI_Stars.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace Korvel {

void UI_Stars::IdleStars(int count) {
  for (size_t i = 0; i < starsAnim.size(); ++i)
    if (starsAnim[i]) starsAnim[i]->SetBool("Idle", int(i) < count);
}

void UI_Stars::FlashStars(int count) {
  if (count <= 0) return;
  // FlashProcess indexes the list without a test of its own, so 5 asked of 3 stars becomes 3.
  if (size_t(count) > starsAnim.size()) {
    engine::log::Warning("UI_Stars on '", gameObject().name(), "': asked to flash ", count, " stars of ",
                         starsAnim.size());
    count = int(starsAnim.size());
  }
  StartProcess(FlashProcess(count));
}

engine::Process UI_Stars::FlashProcess(int count) {
  co_await engine::Wait(0.3f);
  for (int i = 0; i < count; ++i) {
    // Looked up again after each wait; an empty entry still takes its second.
    if (engine::Animator* star = starsAnim[size_t(i)].Get()) star->SetTrigger("Flash");
    co_await engine::Wait(1.0f);
    if (engine::Animator* star = starsAnim[size_t(i)].Get()) star->SetBool("Idle", true);
  }
}

}  // namespace Korvel
