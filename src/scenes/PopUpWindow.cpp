/*
 * Builds the frame that the pop-up screens share and the rows and buttons they fill it with.
 * BuildPopUpWindow hangs a shaded backdrop and an animated panel under the screen, and nests
 * Window, Fit and the card inside the panel. It returns plain pointers for the caller to wire, and
 * the caller then adds rows to the card with ColumnRow. The panel's animator runs the clips of
 * PopUpController, which address the panel itself by the empty path and its child by the name
 * "Window", so that child must keep its name and place.
 */
#include "scenes/PopUpWindow.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/ScreenFit.h"
#include "ui/style/Style.h"
#include "ui/toolkit/AudioTouch.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace style;

std::shared_ptr<const engine::AnimatorController> PopUpController() {
  // Built on the first call and shared by every pop-up afterwards; it is handed out as const
  // because a change would reach all of them.
  static const auto controller = [] {
    using engine::AnimationClip;
    using engine::AnimProperty;
    using engine::KeyedCurve;
    auto ease = [](float t0, float v0, float t1, float v1) { return KeyedCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); };
    auto scale = [](AnimationClip& clip, const KeyedCurve& curve) {
      clip.Add("Window", AnimProperty::LocalScaleX, curve).Add("Window", AnimProperty::LocalScaleY, curve);
    };
    constexpr float kIn = 0.25f, kOut = 0.18f;
    AnimationClip hidden("Hidden", 1, true), opened("Opened", kIn), closing("Closing", kOut);
    // Hidden holds its values in a looping clip, so a panel resting in this state keeps its alpha
    // at 0 and its window switched off.
    hidden.Add("", AnimProperty::ColorA, KeyedCurve::Constant(0, 1, 0))
        .Add("Window", AnimProperty::Active, KeyedCurve::Constant(0, 1, 0));
    opened.Add("", AnimProperty::ColorA, ease(0, 0, kIn, 1))
        .Add("Window", AnimProperty::Active, KeyedCurve::Constant(0, kIn, 1));
    scale(opened, ease(0, 0.94f, kIn, 1));
    // The window stays active through the whole of Closing, or the fade would not be seen; only
    // Hidden switches it off.
    closing.Add("", AnimProperty::ColorA, ease(0, 1, kOut, 0))
        .Add("Window", AnimProperty::Active, KeyedCurve::Constant(0, kOut, 1));
    scale(closing, ease(0, 1, kOut, 0.96f));
    auto c = std::make_shared<engine::AnimatorController>();
    // Closing has two ways out: setting "Open" again turns it back to Opened, and otherwise the
    // transition without a condition takes it to Hidden once the clip has played.
    c->AddBool("Open")
        .AddState("Hidden", std::move(hidden))
        .AddState("Opened", std::move(opened))
        .AddState("Closing", std::move(closing))
        .AddTransition("Hidden", "Opened", {engine::IfTrue("Open")})
        .AddTransition("Opened", "Closing", {engine::IfFalse("Open")})
        .AddTransition("Closing", "Opened", {engine::IfTrue("Open")})
        .AddTransition("Closing", "Hidden", {}, true);
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

PopUpWindow BuildPopUpWindow(GameObject& screen, float width, float tallest) {
  PopUpWindow w;
  // The backdrop is a sibling of the panel, not a child, so neither the group's alpha nor the
  // clips affect it: whoever opens the window has to show and hide it too.
  GameObject& backdrop = Stretched(screen, "TouchBack");
  backdrop.AddComponent<ui::Image>().SetColor(kShade);
  w.backdrop = &backdrop;
  w.backdropTouch = &backdrop.AddComponent<UI_Touch>();

  GameObject& panel = Stretched(screen, "Panel");
  w.panel = &panel;
  w.group = &panel.AddComponent<ui::CanvasGroup>();
  auto& animator = panel.AddComponent<engine::Animator>(PopUpController());
  animator.useUnscaledTime = true;
  w.animator = &animator;

  // Window (switched by the animation) → Fit (scaled down on short screens) → the card.
  GameObject& window = Stretched(panel, "Window");
  // Fit is an object of its own because the clips write the scale of Window and ScreenFit writes
  // the scale of its own object; on one object they would overwrite each other.
  GameObject& fit = Stretched(window, "Fit");
  auto& fitter = fit.AddComponent<ScreenFit>();
  fitter.extent = {width, tallest};
  fitter.margin = 30;
  // `tallest` is only the card's starting height. The size fitter below replaces it with the
  // height of the rows, while the width stays as given.
  GameObject& card = Anchored(fit, "Card", {0.5f, 0.5f}, {0, 0}, {width, tallest});
  Panel(card, WithAlpha(kPanel, 0.97f));
  PanelFrame(card);
  auto& column = card.AddComponent<ui::VerticalLayoutGroup>();
  column.SetPadding({40, 40, 36, 44});
  column.SetSpacing(kGap);
  // The column sets both sizes of its rows but stretches only their width, so each row keeps the
  // height it asks for through its LayoutElement.
  column.SetControlChildSize(true, true);
  column.SetChildForceExpand(true, false);
  card.AddComponent<ui::ContentSizeFitter>().SetFit(ui::ContentSizeFitter::Fit::Unconstrained,
                                                    ui::ContentSizeFitter::Fit::PreferredSize);
  w.card = &card;
  return w;
}

// The width of 100 is a placeholder, and -1 states no wish for one: the card's column stretches
// the row to its own width. Only the height counts.
GameObject& ColumnRow(GameObject& column, const char* name, float height) {
  GameObject& row = Anchored(column, name, {0.5f, 1}, {0, 0}, {100, height});
  row.AddComponent<ui::LayoutElement>().SetPreferredSize(-1, height);
  return row;
}

UI_Touch& PopUpButton(GameObject& go, const char* caption, uint32_t glyph, Vec4 color) {
  Panel(go, color, true);
  PanelFrame(go, WithAlpha(kText, 0.22f));
  const Vec2 size = RectOf(go).sizeDelta();
  const float iconSize = std::min(size.y * 0.45f, 70.0f);
  // A null caption counts as an empty one. Without a caption the icon sits in the middle; with one
  // it moves to the left edge and the text is centred over the whole button.
  if (!caption || !*caption) {
    Icon(Anchored(go, "Icon", {0.5f, 0.5f}, {0, 0}, {iconSize, iconSize}), glyph, kText);
  } else {
    Icon(Anchored(go, "Icon", {0, 0.5f}, {44, 0}, {iconSize, iconSize}), glyph, kText);
    Label(Spanning(go, "Caption", {0, 0}, {1, 1}, 0), caption, kBodySize, ui::FontStyle::Bold, kText)
        .SetAlignment(ui::TextAnchor::MiddleCenter);
  }
  return Touchable(go, SoundType::Medium);
}

}  // namespace Korvel
