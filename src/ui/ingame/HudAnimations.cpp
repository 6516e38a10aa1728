/*
 * Builds the HUD's animator controllers out of keyed curves, clips, states and transitions. Each
 * public function keeps its controller in a function-local static, so it is built on the first
 * call and later calls return the same shared pointer to const. The parameter names given to
 * AddBool and AddTrigger are the strings that code driving an animator has to use.
 */
#include "ui/ingame/HudAnimations.h"

#include <functional>
#include <string>

namespace Korvel::hud_anim {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::AnimProperty;
using engine::IfFalse;
using engine::IfTrue;
using engine::KeyedCurve;
using engine::Keyframe;
using engine::OnTrigger;

// Eased from v0 to v1 (flat tangents at both ends).
KeyedCurve Ease(float t0, float v0, float t1, float v1) { return KeyedCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }
// The curve spans times 0 to 1, which matches the one-second clips that use it.
KeyedCurve Hold(float value) { return KeyedCurve::Constant(0, 1, value); }

// Uniform scale of the object itself.
AnimationClip& Scale(AnimationClip& clip, const KeyedCurve& curve) {
  // X and Y get the same curve, and returning the clip lets a caller chain further tracks, as
  // ButtonOpen does for the dimming.
  return clip.Add("", AnimProperty::LocalScaleX, curve).Add("", AnimProperty::LocalScaleY, curve);
}

// The callback fills a mutable controller, which is then handed out as a pointer to const, so
// states and transitions can be added only inside build.
Controller Make(const std::function<void(AnimatorController&)>& build) {
  auto c = std::make_shared<AnimatorController>();
  build(*c);
  return c;
}

// Two states, "Closed" (the default) and "Opened", switched by the boolean "Open".
void OpenCloseStates(AnimatorController& c, AnimationClip closed, AnimationClip opened) {
  // The two transitions test opposite values of one bool, so the state keeps following Open.
  c.AddBool("Open")
      .AddState("Closed", std::move(closed))
      .AddState("Opened", std::move(opened))
      .AddTransition("Closed", "Opened", {IfTrue("Open")})
      .AddTransition("Opened", "Closed", {IfFalse("Open")});
}

}  // namespace

// Both clips run 0.15 s and mirror each other: closing takes the scale from 1 to 0.86 and Dim's
// alpha from 0 to 0.35, and opening goes back. The end values of one must equal the start values
// of the other, or the button would jump when Open changes.
Controller ButtonOpen() {
  static const Controller controller = Make([](AnimatorController& c) {
    // Dimmed enough to tell "not ready" at a glance, not so much that the icon sinks into the
    // black of space.
    constexpr float kTime = 0.15f, kSmall = 0.86f, kDim = 0.35f;
    AnimationClip closed("Closed", kTime), opened("Opened", kTime);
    Scale(closed, Ease(0, 1, kTime, kSmall)).Add("Dim", AnimProperty::ColorA, Ease(0, 0, kTime, kDim));
    Scale(opened, Ease(0, kSmall, kTime, 1)).Add("Dim", AnimProperty::ColorA, Ease(0, kDim, kTime, 0));
    OpenCloseStates(c, std::move(closed), std::move(opened));
  });
  return controller;
}

Controller DamageFlash() {
  static const Controller controller = Make([](AnimatorController& c) {
    AnimationClip idle("Idle", 1, true), hit("Hit", 0.35f), alarm("Alarm", 1.2f, true);
    idle.Add("", AnimProperty::ColorA, Hold(0));
    hit.Add("", AnimProperty::ColorA, Ease(0, 0.75f, 0.35f, 0));
    // The first and last keys share the value 0.12, so the pulse has no step where the clip
    // repeats; the peak lies halfway, at 0.6 s.
    alarm.Add("", AnimProperty::ColorA, KeyedCurve({{0, 0.12f, 0, 0}, {0.6f, 0.45f, 0, 0}, {1.2f, 0.12f, 0, 0}}));
    // The closing true on both transitions out of Hit makes them wait for the end of the clip, so
    // a flash is not cut short when Damaged is already set. Damaged then picks Alarm or Idle, and
    // since one of the two conditions must hold, Hit cannot get stuck.
    c.AddTrigger("TakeDamage")
        .AddBool("Damaged")
        .AddState("Idle", std::move(idle))
        .AddState("Hit", std::move(hit))
        .AddState("Alarm", std::move(alarm))
        // Each hit flashes; the pulse resumes once the flash has faded.
        .AddTransition("", "Hit", {OnTrigger("TakeDamage")})
        .AddTransition("Hit", "Alarm", {IfTrue("Damaged")}, true)
        .AddTransition("Hit", "Idle", {IfFalse("Damaged")}, true)
        .AddTransition("Idle", "Alarm", {IfTrue("Damaged")})
        .AddTransition("Alarm", "Idle", {IfFalse("Damaged")});
  });
  return controller;
}

Controller HeartPulse() {
  static const Controller controller = Make([](AnimatorController& c) {
    AnimationClip rest("Rest", 1, true), beat("Beat", 0.6f, true);
    Scale(rest, Hold(1));
    // One beat swells to 1.3 at 0.12 s, is back at 1 by 0.3 s and rests until 0.6 s, which makes
    // 100 beats a minute.
    Scale(beat, KeyedCurve({{0, 1, 0, 0}, {0.12f, 1.3f, 0, 0}, {0.3f, 1, 0, 0}, {0.6f, 1, 0, 0}}));
    c.AddBool("Damaged")
        .AddState("Rest", std::move(rest))
        .AddState("Beat", std::move(beat))
        .AddTransition("Rest", "Beat", {IfTrue("Damaged")})
        .AddTransition("Beat", "Rest", {IfFalse("Damaged")});
  });
  return controller;
}

Controller ScoreGain() {
  static const Controller controller = Make([](AnimatorController& c) {
    constexpr float kTime = 1.0f;
    // Called once for each gain state, because a state takes over its clip by move.
    auto gain = [&](const char* name) {
      AnimationClip clip(name, kTime);
      Scale(clip, KeyedCurve({{0, 1.35f, 0, 0}, {0.18f, 1, 0, 0}}));
      // Alpha stays at 1 until 0.55 s, well after the pop has settled at 0.18 s, and reaches 0
      // exactly at the clip's end, so the change to Idle, also at alpha 0, is not seen.
      clip.Add("", AnimProperty::ColorA, KeyedCurve({{0, 1, 0, 0}, {0.55f, 1, 0, 0}, {kTime, 0, 0, 0}}));
      return clip;
    };
    AnimationClip idle("Idle", 1, true);
    idle.Add("", AnimProperty::ColorA, Hold(0));
    // Two equal states, so that a gain during a gain starts the pop again.
    c.AddTrigger("Score")
        .AddState("Idle", std::move(idle))
        .AddState("Gain", gain("Gain"))
        .AddState("GainAgain", gain("GainAgain"))
        .AddTransition("Idle", "Gain", {OnTrigger("Score")})
        .AddTransition("Gain", "GainAgain", {OnTrigger("Score")})
        .AddTransition("GainAgain", "Gain", {OnTrigger("Score")})
        .AddTransition("Gain", "Idle", {}, true)
        .AddTransition("GainAgain", "Idle", {}, true);
  });
  return controller;
}

namespace {
// Adds only the states; the caller adds parameters and transitions, since PanelOpen switches by a
// bool and BannerOpen by triggers. Opening overshoots to 1.08 at 0.2 s and settles at 1 at 0.3 s.
void PopStates(AnimatorController& c, const char* closedName, const char* openedName) {
  constexpr float kTime = 0.3f;
  AnimationClip closed(closedName, 0.2f), opened(openedName, kTime);
  Scale(closed, Ease(0, 1, 0.2f, 0));
  Scale(opened, KeyedCurve({{0, 0, 0, 0}, {0.2f, 1.08f, 0, 0}, {kTime, 1, 0, 0}}));
  c.AddState(closedName, std::move(closed)).AddState(openedName, std::move(opened));
}
}  // namespace

Controller PanelOpen() {
  static const Controller controller = Make([](AnimatorController& c) {
    c.AddBool("Open");
    PopStates(c, "Closed", "Opened");
    c.AddTransition("Closed", "Opened", {IfTrue("Open")}).AddTransition("Opened", "Closed", {IfFalse("Open")});
  });
  return controller;
}

Controller BannerOpen() {
  static const Controller controller = Make([](AnimatorController& c) {
    c.AddTrigger("Open").AddTrigger("Close");
    PopStates(c, "Closed", "Opened");
    // Each trigger has a transition out of one state only, so whoever fires Open must also fire
    // Close to make the banner shrink again.
    c.AddTransition("Closed", "Opened", {OnTrigger("Open")}).AddTransition("Opened", "Closed", {OnTrigger("Close")});
  });
  return controller;
}

Controller BannerPlay() {
  static const Controller controller = Make([](AnimatorController& c) {
    AnimationClip still("Still", 1, true), beat("Beat", 1, true);
    Scale(still, Hold(1));
    // The scale is at 1 from 0.35 s on and steps back to 1.25 when the clip repeats; that step is
    // the beat, so here the first and last keys differ on purpose.
    Scale(beat, KeyedCurve({{0, 1.25f, 0, 0}, {0.35f, 1, 0, 0}, {1, 1, 0, 0}}));
    c.AddBool("Play")
        .AddState("Still", std::move(still))
        .AddState("Beat", std::move(beat))
        .AddTransition("Still", "Beat", {IfTrue("Play")})
        .AddTransition("Beat", "Still", {IfFalse("Play")});
  });
  return controller;
}

}  // namespace Korvel::hud_anim
