/*
 * Turns a score fraction into slider values and colours, either at once or through a process that
 * walks the records in order. Both ways go through Paint, which also overwrites the one shared
 * background colour, so the order of the records matters.
 */
#include "ui/toolkit/UI_DoubleSliderScore.h"

#include <string>

#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

namespace {
constexpr float kSecondsPerGauge = 1.5f;
constexpr float kLongestCount = 5;

void SetSlider(const UI_DoubleSliderScore::Score& s, float v) {
  if (s.Slider) s.Slider->SetValue(v);
}
}  // namespace

bool UI_DoubleSliderScore::Paint(const Score& s, float p, float& target) {
  const engine::Vec4* color = nullptr;
  if (s.MinValue < p && p < s.MaxValue) {
    color = &s.FillColor;
    // For a range of 0.5 to 0.75, p = 0.6 gives 0.1 / 0.25 = 0.4. The strict comparisons above
    // guarantee a positive divisor.
    target = (p - s.MinValue) / (s.MaxValue - s.MinValue);
  } else if (p >= s.MaxValue) {
    color = &s.FullColor;
    target = 1;
  } else {
    return false;
  }
  if (s.FillImage) s.FillImage->SetColor(*color);
  if (sliderBgImage) sliderBgImage->SetColor(*color);
  return true;
}

void UI_DoubleSliderScore::DisplayScore(float p) {
  if (scoreText) scoreText->SetText(std::to_string(int(p * 100)) + "%");
  if (p <= 0) {
    if (sliderBgImage) sliderBgImage->SetColor({1, 1, 1, 1});
    for (const Score& s : scores) SetSlider(s, 0);
    return;
  }
  for (const Score& s : scores) {
    SetSlider(s, 0);
    float target = 0;
    if (Paint(s, p, target)) SetSlider(s, target);
  }
}

void UI_DoubleSliderScore::DisplayAnimScore(float p) {
  // The count runs alongside the gauges.
  const float countSeconds = p < kLongestCount ? p * kSecondsPerGauge : kLongestCount;
  StartProcess(UI_Tool::NumberAnim(scoreText, 0, float(int(p * 100)), countSeconds, "", "%", 0));
  StartProcess(AnimProcess(p));
}

engine::Process UI_DoubleSliderScore::AnimProcess(float p) {
  for (size_t i = 0; i < scores.size(); ++i) {
    // A copy, so a change to the vector during the waits below cannot leave a dangling reference.
    const Score s = scores[i];
    SetSlider(s, 0);
    float target = 0;
    // A gauge the score does not reach stays at 0 and costs one frame instead of a fill and a
    // pause.
    if (p <= s.MinValue || !Paint(s, p, target)) {
      co_await engine::NextFrame();
      continue;
    }
    co_await UI_Tool::SliderAnim(s.Slider, 0, target, target * kSecondsPerGauge);
    co_await engine::Wait(kSecondsPerGauge);
  }
}

}  // namespace Korvel
