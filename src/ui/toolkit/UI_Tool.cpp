#include "ui/toolkit/UI_Tool.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/GlobalMethod.h"
#include "engine/time/Time.h"
#include "engine/ui/Utf8.h"

namespace Korvel {

namespace {

float FrameTime() { return engine::GameTime().deltaTime; }

// Whole seconds as two digits; a negative count keeps its sign in front ("-05").
std::string TwoDigits(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, value < 0 ? "-%02d" : "%02d", std::abs(value));
  return buf;
}

}  // namespace

float UI_Tool::CountRate(float endValue, float duration) {
  const float rate = endValue / duration;
  // A count towards 0 or below (or with no time) would never move: it jumps to its end instead
  // of spinning forever.
  return rate > 0 ? rate : std::numeric_limits<float>::infinity();
}

float UI_Tool::CountStep(float value, float endValue, float rate, float dt) {
  if (std::isinf(rate)) return endValue;
  return engine::math::MoveTowards(value, endValue, rate * dt);
}

engine::Process UI_Tool::SliderAnim(SliderRef slider, float current, float target, float duration) {
  if (!slider) co_return;
  // The value is tracked here rather than read back: the slider clamps to its range, and a
  // target outside the range must not keep the loop waiting for a value it can never reach.
  float value = current;
  slider->SetValue(value);
  if (duration > 0) {
    const float rate = std::abs(target - current) / duration;
    while (target < current ? value > target : value < target) {
      value = engine::math::MoveTowards(value, target, rate * FrameTime());
      slider->SetValue(value);
      co_await engine::NextFrame();
      if (!slider) co_return;
    }
  }
  slider->SetValue(target);
}

engine::Process UI_Tool::ProgressiveTextAnim(TextRef text, std::string content, float duration) {
  if (!text) co_return;
  const std::u32string chars = engine::ui::DecodeUtf8(content);
  const float step = chars.empty() ? 0 : duration / float(chars.size());
  text->SetText("");
  for (char32_t c : chars) {
    text->SetText(text->text() + engine::ui::EncodeUtf8(std::u32string_view(&c, 1)));
    co_await engine::Wait(step);
    if (!text) co_return;
  }
}

engine::Process UI_Tool::FadeGraphic(GraphicRef graphic, float duration, bool fadeOut, float alpha) {
  if (!graphic) co_return;
  float a = graphic->alpha();
  if (duration <= 0) {  // no time to fade: land on the end value
    if (fadeOut)
      graphic->SetAlpha(0);
    else if (alpha > a)
      graphic->SetAlpha(alpha);
    co_return;
  }
  if (fadeOut) {
    const float rate = a / duration;
    while (a > 0) {
      a -= FrameTime() * rate;
      graphic->SetAlpha(a);
      co_await engine::NextFrame();
      if (!graphic) co_return;
    }
  } else {
    const float rate = (alpha - a) / duration;
    while (alpha > a) {
      a += FrameTime() * rate;
      graphic->SetAlpha(a);
      co_await engine::NextFrame();
      if (!graphic) co_return;
    }
  }
}

engine::Process UI_Tool::FadeCanvasGroup(GroupRef group, float duration, bool fadeOut, bool interactable,
                                         bool blocksRaycasts) {
  if (!group) co_return;
  group->SetInteractable(interactable);
  group->SetBlocksRaycasts(blocksRaycasts);
  if (duration > 0) {
    // The group keeps its alpha within 0..1, so reading it back always reaches the end.
    if (fadeOut) {
      const float rate = group->alpha() / duration;
      while (group->alpha() > 0) {
        group->SetAlpha(group->alpha() - FrameTime() * rate);
        co_await engine::NextFrame();
        if (!group) co_return;
      }
    } else {
      const float rate = (1 - group->alpha()) / duration;
      while (group->alpha() < 1) {
        group->SetAlpha(group->alpha() + FrameTime() * rate);
        co_await engine::NextFrame();
        if (!group) co_return;
      }
    }
  }
  group->SetAlpha(fadeOut ? 0.0f : 1.0f);
}

engine::Process UI_Tool::NumberAnim(TextRef text, float startValue, float endValue, float duration,
                                    std::string previousText, std::string nextText, float delay) {
  if (delay > 0) co_await engine::Wait(delay);
  float value = startValue;
  const float rate = CountRate(endValue, duration);
  while (endValue > value) {
    if (!text) co_return;
    value = CountStep(value, endValue, rate, FrameTime());
    text->SetText(previousText + GlobalMethod::DisplayCredit(int(value)) + nextText);
    co_await engine::NextFrame();
  }
}

void UI_Tool::SetGraphicAlpha(engine::ui::Graphic& graphic, float alpha) { graphic.SetAlpha(alpha); }

void UI_Tool::SetCanvasGroupAlpha(engine::ui::CanvasGroup& group, float alpha) { group.SetAlpha(alpha); }

void UI_Tool::AnimOpen(engine::Animator& animator, bool open) { animator.SetBool("Open", open); }

std::string UI_Tool::GetTimeFormat(float time) {
  const int t = int(time);
  return std::to_string(t / 60) + ":" + TwoDigits(t % 60);
}

void UI_Tool::DisplayTime(engine::ui::Text& text, float time) { text.SetText(GetTimeFormat(time)); }

std::string UI_Tool::TimeFromSeconds(int seconds) {
  // As a duration's parts: a negative duration shows its magnitude.
  const int64_t s = std::llabs(int64_t(seconds));
  const int hours = int((s / 3600) % 24), minutes = int((s / 60) % 60), secs = int(s % 60);
  if (seconds >= 3600) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
  return TwoDigits(minutes) + ":" + TwoDigits(secs);
}

void UI_Tool::DisplayTimeFromSeconds(engine::ui::Text& text, int seconds) { text.SetText(TimeFromSeconds(seconds)); }

void UI_Tool::ChangeButtonColor(engine::ui::Button& button, const engine::Vec4& color) {
  engine::ui::ColorBlock block = button.colors();
  block.normalColor = color;
  block.highlightedColor = color;
  block.selectedColor = color;
  button.SetColors(block);
}

}  // namespace Korvel
