#include "ui/menus/MenuAnimations.h"

#include <string>

namespace Korvel::menu_anim {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::AnimProperty;
using engine::IfFalse;
using engine::IfTrue;
using engine::KeyedCurve;

constexpr const char* kContent = "Content";

KeyedCurve Ease(float t0, float v0, float t1, float v1) { return KeyedCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }
KeyedCurve Hold(float value) { return KeyedCurve::Constant(0, 1, value); }

AnimationClip& Scale(AnimationClip& clip, const KeyedCurve& curve) {
  return clip.Add(kContent, AnimProperty::LocalScaleX, curve).Add(kContent, AnimProperty::LocalScaleY, curve);
}

// Closed (the default: content off), Opening, Opened and Closing. `small` is the scale the
// content grows from and shrinks to. With `instant`, the boolean "InstantOpen" jumps to Opened.
Controller Switch(float small, float openTime, float closeTime, bool instant) {
  auto c = std::make_shared<AnimatorController>();
  AnimationClip closed("Closed", 1, true), opening("Opening", openTime), opened("Opened", 1, true),
      closing("Closing", closeTime);
  closed.Add(kContent, AnimProperty::Active, Hold(0));
  Scale(closed, Hold(small));
  opening.Add(kContent, AnimProperty::Active, Hold(1));
  Scale(opening, KeyedCurve({{0, small, 0, 0}, {openTime * 0.7f, 1.03f, 0, 0}, {openTime, 1, 0, 0}}));
  opened.Add(kContent, AnimProperty::Active, Hold(1));
  Scale(opened, Hold(1));
  // Off only on the last key, so the shrink is seen.
  closing.Add(kContent, AnimProperty::Active,
              KeyedCurve({{0, 1, 0, 0}, {closeTime * 0.99f, 1, 0, 0}, {closeTime, 0, 0, 0}}));
  Scale(closing, Ease(0, 1, closeTime, small));
  c->AddBool("Open")
      .AddState("Closed", std::move(closed))
      .AddState("Opening", std::move(opening))
      .AddState("Opened", std::move(opened))
      .AddState("Closing", std::move(closing));
  if (instant) {
    c->AddBool("InstantOpen");
    c->AddTransition("Closed", "Opened", {IfTrue("InstantOpen")})
        .AddTransition("Closing", "Opened", {IfTrue("InstantOpen")})
        .AddTransition("Opening", "Closing", {IfFalse("Open"), IfFalse("InstantOpen")})
        .AddTransition("Opened", "Closing", {IfFalse("Open"), IfFalse("InstantOpen")});
  } else {
    c->AddTransition("Opening", "Closing", {IfFalse("Open")}).AddTransition("Opened", "Closing", {IfFalse("Open")});
  }
  c->AddTransition("Closed", "Opening", {IfTrue("Open")})
      .AddTransition("Closing", "Opening", {IfTrue("Open")})
      .AddTransition("Opening", "Opened", {}, true)
      .AddTransition("Closing", "Closed", {}, true);
  return c;
}

}  // namespace

Controller PanelSwitch() {
  static const Controller controller = Switch(0.94f, 0.25f, 0.15f, true);
  return controller;
}

Controller ButtonShow() {
  static const Controller controller = Switch(0.3f, 0.25f, 0.15f, false);
  return controller;
}

Controller ButtonColumn() {
  static const Controller controller = Switch(0.8f, 0.25f, 0.15f, true);
  return controller;
}

Controller Pulse() {
  static const Controller controller = [] {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip pulse("Pulse", 1.6f, true);
    const KeyedCurve grow({{0, 0.9f, 0, 0}, {1.6f, 1.35f, 0, 0}});
    pulse.Add("", AnimProperty::LocalScaleX, grow)
        .Add("", AnimProperty::LocalScaleY, grow)
        .Add("", AnimProperty::ColorA, KeyedCurve({{0, 0.9f, 0, 0}, {1.6f, 0, 0, 0}}));
    c->AddState("Pulse", std::move(pulse));
    return Controller(c);
  }();
  return controller;
}

}  // namespace Korvel::menu_anim
