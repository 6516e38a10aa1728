/*
 * Builds the hint overlay and the animation that plays on it. BuildTutorial lays the parts out
 * under one animated object, hides them, and hands UI_Tutorial the animator, the trigger names and
 * the hint places. A trigger starts a clip that shows its own parts, and the idle state hides them
 * again. The clips find the parts by name, so the names in both functions have to match.
 */
#include "scenes/TutorialAssembly.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/UI_Tutorial.h"
#include "ui/style/Style.h"

namespace Korvel {

namespace ui = engine::ui;
using engine::AnimationClip;
using engine::AnimProperty;
using engine::GameObject;
using engine::KeyedCurve;
using namespace style;

namespace {

// Length of both hints; the keys sit at fractions of it, so a new value stretches the motion too.
constexpr float kHintSeconds = 2.4f;

std::shared_ptr<const engine::AnimatorController> HintController() {
  static const auto controller = [] {
    const float t = kHintSeconds;
    // Holds a part on or off for the whole clip. Each clip sets all four parts, so going straight
    // from one hint to the other leaves no ring or caption behind.
    auto on = [](AnimationClip& clip, const char* path, bool shown) {
      clip.Add(path, AnimProperty::Active, KeyedCurve::Constant(0, clip.duration, shown ? 1.0f : 0.0f));
    };
    AnimationClip idle("Idle", 1, true);
    for (const char* part : {"Finger", "Ring", "HoldCaption", "SlideCaption"}) on(idle, part, false);
    // Touch: the finger rests, a ring swells from it twice, as a held press firing.
    AnimationClip touch("Touch", t);
    on(touch, "Finger", true);
    on(touch, "Ring", true);
    on(touch, "HoldCaption", true);
    on(touch, "SlideCaption", false);
    // Scale 1 to 2.2 by 1.2 s, back to 1 within 0.01 s, then up to 2.2 again at 2.4 s. The close
    // pair of keys makes the drop read as a new ring, not a shrinking one.
    const KeyedCurve swell({{0, 1, 0, 0}, {t / 2, 2.2f, 0, 0}, {t / 2 + 0.01f, 1, 0, 0}, {t, 2.2f, 0, 0}});
    touch.Add("Ring", AnimProperty::LocalScaleX, swell).Add("Ring", AnimProperty::LocalScaleY, swell);
    // Same key times as the swell, so the ring is fully faded at its largest, just before it snaps
    // back.
    const KeyedCurve fade({{0, 0.9f, 0, 0}, {t / 2, 0, 0, 0}, {t / 2 + 0.01f, 0.9f, 0, 0}, {t, 0, 0, 0}});
    touch.Add("Ring", AnimProperty::ColorA, fade);
    // Swipe: the finger slides right, left and back to the middle.
    AnimationClip swipe("Swipe", t);
    on(swipe, "Finger", true);
    on(swipe, "Ring", false);
    on(swipe, "HoldCaption", false);
    on(swipe, "SlideCaption", true);
    // At 2.4 s long, the finger is 240 right at 0.72 s, 240 left at 1.8 s and centred again at the
    // end.
    swipe.Add("Finger", AnimProperty::LocalPositionX,
              KeyedCurve({{0, 0, 0, 0}, {t * 0.3f, 240, 0, 0}, {t * 0.75f, -240, 0, 0}, {t, 0, 0, 0}}));
    auto c = std::make_shared<engine::AnimatorController>();
    // Either trigger works from idle and also cuts into the other hint. The last two transitions
    // have no condition and wait for the clip's end.
    c->AddTrigger("Touch")
        .AddTrigger("Swipe")
        .AddState("Idle", std::move(idle))
        .AddState("Touch", std::move(touch))
        .AddState("Swipe", std::move(swipe))
        .AddTransition("Idle", "Touch", {engine::OnTrigger("Touch")})
        .AddTransition("Idle", "Swipe", {engine::OnTrigger("Swipe")})
        .AddTransition("Touch", "Swipe", {engine::OnTrigger("Swipe")})
        .AddTransition("Swipe", "Touch", {engine::OnTrigger("Touch")})
        .AddTransition("Touch", "Idle", {}, true)
        .AddTransition("Swipe", "Idle", {}, true);
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

ui::Image& Disc(GameObject& go, const char* sprite, Vec4 color) {
  auto& image = go.AddComponent<ui::Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

UI_Tutorial& BuildTutorial(GameObject& canvas) {
  GameObject& root = Stretched(canvas, "Tutorial");
  GameObject& hint = Anchored(root, "TutoAnim", {0.5f, 0.5f}, {0, 0}, {160, 160});
  Disc(Anchored(hint, "Ring", {0.5f, 0.5f}, {0, 0}, {160, 160}), "Ring", WithAlpha(kAccent, 0.9f));
  Disc(Anchored(hint, "Finger", {0.5f, 0.5f}, {0, 0}, {120, 120}), "Circle", WithAlpha(kText, 0.85f));
  // Both captions take the same place, since no clip shows the two together.
  Label(Anchored(hint, "HoldCaption", {0.5f, 0.5f}, {0, -170}, {900, 90}), "HOLD TO FIRE", kBodySize,
        ui::FontStyle::Bold, kText);
  Label(Anchored(hint, "SlideCaption", {0.5f, 0.5f}, {0, -170}, {900, 90}), "SLIDE TO AIM", kBodySize,
        ui::FontStyle::Bold, kText);
  for (const char* part : {"Finger", "Ring", "HoldCaption", "SlideCaption"})
    if (engine::Transform* child = hint.transform().Find(part))
      child->gameObject().SetActive(false);  // hidden until the first hint (the animation's idle state agrees)
  auto& animator = hint.AddComponent<engine::Animator>(HintController());

  auto& tutorial = root.AddComponent<UI_Tutorial>();
  tutorial.canvas = &root;
  tutorial.tutoAnim = &animator;
  tutorial.tutoTouchTrigger = "Touch";
  tutorial.tutoSwipeTrigger = "Swipe";
  // Where the hints show: low in the firing area, clear of the weapons and the score.
  GameObject& touchAt = Anchored(root, "TouchHint", {0.5f, 0.32f}, {0, 0}, {10, 10});
  GameObject& swipeAt = Anchored(root, "SwipeHint", {0.5f, 0.3f}, {0, 0}, {10, 10});
  tutorial.tutos = {{UI_Tutorial::TutoName::Touch, 0, &touchAt.transform()},
                    {UI_Tutorial::TutoName::Swipe, 3, &swipeAt.transform()}};
  return tutorial;
}

}  // namespace Korvel
