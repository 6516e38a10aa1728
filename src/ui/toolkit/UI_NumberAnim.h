#pragma once
// The scene's number counter: counts a label up at once, always showing at least one value
// (the label is written before the first test, so a count whose start equals its end still
// shows the end value once). One per scene, reached through Instance().
#include <string>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Korvel {

class UI_NumberAnim : public Singleton<UI_NumberAnim> {
 public:
  UI_NumberAnim() { wantsFrameCalls_ = false; }

  // previousText + credit text of the value + nextText.
  void StartAnim(engine::ui::Text& text, float startValue, float endValue, float duration, std::string previousText,
                 std::string nextText);
  // The value as whole minutes and two-digit seconds ("2:05").
  void StartClockAnim(engine::ui::Text& text, float startValue, float endValue, float duration);

 private:
  engine::Process CountProcess(engine::Ref<engine::ui::Text> text, float startValue, float endValue, float duration,
                               bool clock, std::string previousText, std::string nextText);
};

}  // namespace Korvel
