/*
 * Both entry points start the same per-frame count and differ in how the value is shown: as a
 * clock time, or cut to a whole number between the two texts. The stepping itself is left to
 * UI_Tool.
 */
#include "ui/toolkit/UI_NumberAnim.h"

#include "core/GlobalMethod.h"
#include "engine/time/Time.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

void UI_NumberAnim::StartAnim(engine::ui::Text& text, float startValue, float endValue, float duration,
                              std::string previousText, std::string nextText) {
  StartProcess(CountProcess(text, startValue, endValue, duration, false, std::move(previousText), std::move(nextText)));
}

void UI_NumberAnim::StartClockAnim(engine::ui::Text& text, float startValue, float endValue, float duration) {
  StartProcess(CountProcess(text, startValue, endValue, duration, true, "", ""));
}

// The strings are taken by value so that they live in the coroutine across its waits, and the text
// is a Ref so it can be tested after each one.
engine::Process UI_NumberAnim::CountProcess(engine::Ref<engine::ui::Text> text, float startValue, float endValue,
                                            float duration, bool clock, std::string previousText,
                                            std::string nextText) {
  float value = startValue;
  const float rate = UI_Tool::CountRate(endValue, duration);
  // The text is written at least once, even when startValue is already at or above endValue.
  do {
    if (!text) co_return;
    value = UI_Tool::CountStep(value, endValue, rate, engine::GameTime().deltaTime);
    text->SetText(clock ? UI_Tool::GetTimeFormat(value)
                        : previousText + GlobalMethod::DisplayCredit(int(value)) + nextText);
    co_await engine::NextFrame();
  } while (value < endValue);
}

}  // namespace Korvel
