/*
 * Runs the countdown as one process that shows the container, ticks the number down and closes
 * again; timer_ and showing_ follow it for outside readers.
 */
#include "ui/toolkit/UI_Warning.h"

#include <string>

namespace Korvel {

void UI_Warning::StartWarning(int startTime, float delay) { StartProcess(WarningProcess(startTime, delay)); }

void UI_Warning::ShowContainer(bool on) {
  showing_ = on;
  if (warningContainer) warningContainer->SetActive(on);
}

engine::Process UI_Warning::WarningProcess(int startTime, float delay) {
  co_await engine::Wait(delay);
  ShowContainer(true);
  if (panelAnim) panelAnim->SetTrigger("Open");
  if (warningAnim) warningAnim->SetBool("Play", true);
  timer_ = startTime;
  for (;;) {
    if (timerText) timerText->SetText(std::to_string(timer_));
    // Tested after the text is written, so 0 is shown too: a start of 3 shows 3, 2, 1, 0 over
    // three seconds, and a start of 0 does not wait.
    if (timer_ <= 0) break;
    co_await engine::Wait(1.0f);
    timer_ -= 1;
  }
  if (panelAnim) panelAnim->SetTrigger("Close");
  OnStopWarning.Invoke();
  co_await engine::Wait(0.5f);
  if (warningAnim) warningAnim->SetBool("Play", false);
  co_await engine::Wait(0.5f);
  ShowContainer(false);
}

}  // namespace Korvel
