#pragma once
// The small animation and formatting tools every screen uses. The timed operations return a
// process for the caller to start on one of its own components:
//   StartProcess(UI_Tool::FadeGraphic(label, 0.5f, false, 1));
// A process ends when its owner is switched off, or at once if its widget is gone. Starting a
// second one on the same widget does not stop the first: both write to it every frame.
//
// The fades and counts keep their original arithmetic on purpose, so screens time the same:
//   - FadeGraphic stops when its test fails without a final clamp (the last opacity written may
//     lie a little past 0 or past the target);
//   - NumberAnim takes its rate from the end value alone, so a count that starts above 0
//     finishes before its duration.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/process/Process.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Korvel {

class UI_Tool {
 public:
  using SliderRef = engine::Ref<engine::ui::Slider>;
  using TextRef = engine::Ref<engine::ui::Text>;
  using GraphicRef = engine::Ref<engine::ui::Graphic>;
  using GroupRef = engine::Ref<engine::ui::CanvasGroup>;

  // Moves the slider's value from current to target in `duration` s, then sets it exactly.
  static engine::Process SliderAnim(SliderRef slider, float current, float target, float duration);
  // Types `content` one character (code point) at a time, duration / length s apart.
  static engine::Process ProgressiveTextAnim(TextRef text, std::string content, float duration);
  // Fades the graphic's opacity to 0 (fadeOut) or up to `alpha`, keeping its colour.
  static engine::Process FadeGraphic(GraphicRef graphic, float duration, bool fadeOut, float alpha);
  // Sets the group's flags at once, then fades its alpha to exactly 0 or 1.
  static engine::Process FadeCanvasGroup(GroupRef group, float duration, bool fadeOut, bool interactable,
                                         bool blocksRaycasts);
  // After `delay` s, counts previousText + credit text + nextText up to endValue.
  static engine::Process NumberAnim(TextRef text, float startValue, float endValue, float duration,
                                    std::string previousText, std::string nextText, float delay);

  static void SetGraphicAlpha(engine::ui::Graphic& graphic, float alpha);
  static void SetCanvasGroupAlpha(engine::ui::CanvasGroup& group, float alpha);
  // Sets the controller's boolean "Open".
  static void AnimOpen(engine::Animator& animator, bool open);

  // Whole minutes, a colon and the seconds as two digits: 125.9 → "2:05".
  static std::string GetTimeFormat(float time);
  static void DisplayTime(engine::ui::Text& text, float time);
  // "01:00:00" from an hour on (whole days dropped), else "59:59".
  static std::string TimeFromSeconds(int seconds);
  static void DisplayTimeFromSeconds(engine::ui::Text& text, int seconds);
  // Normal, highlighted and selected tints become the colour; the rest of the block stays.
  static void ChangeButtonColor(engine::ui::Button& button, const engine::Vec4& color);

  // One step of a count: value moved towards end by rate × dt (the counters share it).
  static float CountStep(float value, float endValue, float rate, float dt);
  // The count's rate: the end value over the duration; zero or less means "jump to the end".
  static float CountRate(float endValue, float duration);
};

}  // namespace Korvel
