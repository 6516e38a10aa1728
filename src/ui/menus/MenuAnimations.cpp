/*
 * Builds the menu's animator state machines in code. Switch makes the four-state open and close
 * machine behind PanelSwitch, ButtonShow and ButtonColumn, which differ in their scale and in
 * whether they can open at once. SlideIn has the same four states but moves the content instead of
 * scaling it, while Pulse and Lit are made of looping clips. Each public function builds its
 * controller on the first call and returns the same shared one afterwards, so a change to one
 * reaches every object that uses it. The clips find children by name, so an animated object needs
 * a child called "Content" or "Light" to match.
 */
#include "ui/menus/MenuAnimations.h"

#include <map>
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
// One value throughout, which suits both the 1 s resting clips and the shorter Opening clips.
KeyedCurve Hold(float value) { return KeyedCurve::Constant(0, 1, value); }

// Gives both axes the same curve, so the content keeps its proportions.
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
  // The resting scale equals the first key of Opening and the last of Closing, so the content does
  // not jump between states.
  Scale(closed, Hold(small));
  opening.Add(kContent, AnimProperty::Active, Hold(1));
  // Overshoots slightly before settling: with small 0.94 and openTime 0.25 the scale runs from
  // 0.94 to 1.03 at 0.175 s, then to 1 at 0.25 s.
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
    // Closing needs both booleans false, so clearing "Open" while "InstantOpen" is still set
    // leaves the content on. Opening has no instant way out: once begun, it plays to its end
    // unless it is closed.
    c->AddTransition("Closed", "Opened", {IfTrue("InstantOpen")})
        .AddTransition("Closing", "Opened", {IfTrue("InstantOpen")})
        .AddTransition("Opening", "Closing", {IfFalse("Open"), IfFalse("InstantOpen")})
        .AddTransition("Opened", "Closing", {IfFalse("Open"), IfFalse("InstantOpen")});
  } else {
    c->AddTransition("Opening", "Closing", {IfFalse("Open")}).AddTransition("Opened", "Closing", {IfFalse("Open")});
  }
  // Common to both variants. Setting "Open" during Closing turns back to Opening without passing
  // through Closed. The last two have no condition and follow when their clip has run out.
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

// Has no "InstantOpen" parameter, so "Open" alone drives it. Growing from 0.3 of full size gives
// the pop.
Controller ButtonShow() {
  static const Controller controller = Switch(0.3f, 0.25f, 0.15f, false);
  return controller;
}

// Shrinks further than PanelSwitch, to 0.8 instead of 0.94, with the same timing and booleans.
Controller ButtonColumn() {
  static const Controller controller = Switch(0.8f, 0.25f, 0.15f, true);
  return controller;
}

Controller Pulse() {
  static const Controller controller = [] {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip pulse("Pulse", 1.6f, true);
    // The loop jumps from 1.35 back to 0.9, but the alpha below has reached 0 by then, so the jump
    // is not seen. Keep both curves ending at 1.6 s, the clip's length.
    const KeyedCurve grow({{0, 0.9f, 0, 0}, {1.6f, 1.35f, 0, 0}});
    pulse.Add("", AnimProperty::LocalScaleX, grow)
        .Add("", AnimProperty::LocalScaleY, grow)
        .Add("", AnimProperty::ColorA, KeyedCurve({{0, 0.9f, 0, 0}, {1.6f, 0, 0, 0}}));
    c->AddState("Pulse", std::move(pulse));
    return Controller(c);
  }();
  return controller;
}

Controller SlideIn() {
  static const Controller controller = [] {
    // kAway is the local x at which the content rests while closed; it must lie far enough left to
    // be out of view, since the content is switched on there.
    constexpr float kAway = -1400, kOpen = 0.3f, kClose = 0.2f;
    auto c = std::make_shared<AnimatorController>();
    AnimationClip closed("Closed", 1, true), opening("Opening", kOpen), opened("Opened", 1, true),
        closing("Closing", kClose);
    closed.Add(kContent, AnimProperty::Active, Hold(0)).Add(kContent, AnimProperty::LocalPositionX, Hold(kAway));
    opening.Add(kContent, AnimProperty::Active, Hold(1))
        .Add(kContent, AnimProperty::LocalPositionX, KeyedCurve({{0, kAway, 0, 0}, {kOpen, 0, 0, 0}}));
    opened.Add(kContent, AnimProperty::Active, Hold(1)).Add(kContent, AnimProperty::LocalPositionX, Hold(0));
    // The content stays active until 0.198 s of the 0.2 s and goes off on the last key, so the
    // slide out is seen.
    closing
        .Add(kContent, AnimProperty::Active, KeyedCurve({{0, 1, 0, 0}, {kClose * 0.99f, 1, 0, 0}, {kClose, 0, 0, 0}}))
        .Add(kContent, AnimProperty::LocalPositionX, Ease(0, 0, kClose, kAway));
    c->AddBool("Open")
        .AddState("Closed", std::move(closed))
        .AddState("Opening", std::move(opening))
        .AddState("Opened", std::move(opened))
        .AddState("Closing", std::move(closing));
    // Either movement can be reversed midway, but the new clip starts from its own first key, not
    // from where the content was.
    c->AddTransition("Closed", "Opening", {IfTrue("Open")})
        .AddTransition("Closing", "Opening", {IfTrue("Open")})
        .AddTransition("Opening", "Closing", {IfFalse("Open")})
        .AddTransition("Opened", "Closing", {IfFalse("Open")})
        .AddTransition("Opening", "Opened", {}, true)
        .AddTransition("Closing", "Closed", {}, true);
    return Controller(c);
  }();
  return controller;
}

Controller Lit(const std::string& parameter) {
  static std::map<std::string, Controller> made;
  // The first request for a name creates an empty entry, which the check below tells from a
  // finished one. Map entries do not move, so the reference stays good until the controller is
  // stored through it.
  Controller& controller = made[parameter];
  if (controller) return controller;
  auto c = std::make_shared<AnimatorController>();
  AnimationClip off("Off", 1, true), on("On", 1.2f, true);
  off.Add("Light", AnimProperty::Active, Hold(0));
  // The alpha starts and ends at 0.35 with its peak at 0.6 s, so the loop closes without a step.
  on.Add("Light", AnimProperty::Active, Hold(1))
      .Add("Light", AnimProperty::ColorA, KeyedCurve({{0, 0.35f, 0, 0}, {0.6f, 1, 0, 0}, {1.2f, 0.35f, 0, 0}}));
  c->AddBool(parameter).AddState("Off", std::move(off)).AddState("On", std::move(on));
  c->AddTransition("Off", "On", {IfTrue(parameter)}).AddTransition("On", "Off", {IfFalse(parameter)});
  controller = c;
  return controller;
}

}  // namespace Korvel::menu_anim
