#include "scenes/EndScreens.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "flow/UI_PlayerData.h"
#include "scenes/HudAssembly.h"
#include "scenes/ScreenFit.h"
#include "ui/ingame/HudAnimations.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Pause.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/style/Style.h"
#include "ui/toolkit/AudioTouch.h"
#include "ui/toolkit/UI_LineLightAnim.h"
#include "ui/toolkit/UI_MaskAnim.h"
#include "ui/toolkit/UI_Stars.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace style;

constexpr Vec2 kTop{0.5f, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0}, kTopRight{1, 1};
constexpr float kWindowWidth = 900;  // fits the narrowest canvas (a phone upright: about 980 units)
constexpr float kLineHeight = 110;
constexpr float kLineGap = 16;
constexpr float kButtonHeight = 170;
// The end windows hide what the HUD and the field show behind them (the HUD's bright rings read
// as ghosts through any transparency).
const Vec4 kWindow = WithAlpha(kPanel, 1);

// --- shared pieces ---

// A full-screen dimming that also keeps touches off the firing area behind it.
void Shade(GameObject& screen, Vec4 color = kShade) {
  Stretched(screen, "Shade").AddComponent<ui::Image>().SetColor(color);
}
// The victory's dimming behind its window (the field over the ship's stage is left clear).
const Vec4 kVictoryShade = WithAlpha(kShade, 0.72f);
// The room over the victory window where the ship holds: its length and its exhaust's glow.
constexpr float kShipStageHeight = 440;
// The game over's dimming: the lost ship's wreck burning behind it shows through a dark red.
constexpr Vec4 kLossShade{0.22f, 0.015f, 0.03f, 0.66f};

// Where a window goes: the screen, less what a short (landscape) screen cannot hold.
GameObject& Fitted(GameObject& screen, Vec2 extent) {
  GameObject& fit = Stretched(screen, "Fit");
  auto& fitter = fit.AddComponent<ScreenFit>();
  fitter.extent = extent;
  fitter.margin = 30;  // a phone held upright (about 980 units across) shows the windows whole
  return fit;
}

// A wipe over a part of a window: the part's own rectangle holds a clipping "Mask", which
// holds the "Content" the visuals go into. Returns the content.
GameObject& Wiped(GameObject& part, engine::Ref<UI_MaskAnim>& anim) {
  GameObject& mask = Stretched(part, "Mask");
  mask.AddComponent<ui::RectMask>();
  GameObject& content = Stretched(mask, "Content");
  auto& wipe = part.AddComponent<UI_MaskAnim>();
  wipe.refSizeTransform = &RectOf(part);
  wipe.maskTransform = &RectOf(mask);
  wipe.contentTransform = &RectOf(content);
  wipe.duration = 0.5f;
  anim = &wipe;
  return content;
}

// A thin horizontal gauge on a dark track, shown by a slider that nobody drags.
ui::Slider& Bar(GameObject& parent, const char* name, Vec2 position, float width, Vec4 color) {
  GameObject& track = Anchored(parent, name, kTop, position, {width, 28});
  Panel(track, WithAlpha(kPanelEdge, 0.3f), false);
  GameObject& area = Stretched(track, "FillArea");
  GameObject& fill = Stretched(area, "Fill");
  Panel(fill, color, false);
  auto& slider = track.AddComponent<ui::Slider>();
  slider.SetInteractable(false);
  slider.SetFillRect(&RectOf(fill));
  slider.SetValue(0);
  return slider;
}

// A light that keeps climbing the window's left edge once the window is complete: a thin line
// just inside the edge, clipping a short glow that runs up it.
UI_LineLightAnim& LineLight(GameObject& bg, Vec4 color) {
  GameObject& line = Spanning(bg, "LineLight", {0, 0}, {0, 1}, 0);
  RectOf(line).SetOffsetMin({10, 40});
  RectOf(line).SetOffsetMax({16, -40});
  Panel(line, WithAlpha(color, 0.12f), false);
  line.AddComponent<ui::RectMask>();
  GameObject& glow = Anchored(line, "Light", kCenter, {0, 0}, {6, 220});
  Panel(glow, WithAlpha(color, 0.9f), false);
  auto& light = line.AddComponent<UI_LineLightAnim>();
  light.lineRect = &RectOf(line);
  light.lineLightRect = &RectOf(glow);
  light.speed = 600;
  light.playOnStart = false;
  return light;
}

// --- victory ---

struct CreditLineDef {
  UI_Victory::ScoreType type;
  const char* caption;
  float delay;
};

void CreditLine(GameObject& lines, UI_Victory& victory, const CreditLineDef& def) {
  GameObject& line = lines.scene().CreateGameObject(def.caption, &lines.transform());
  RectOf(line);
  line.AddComponent<ui::LayoutElement>().SetPreferredSize(-1, kLineHeight);
  UI_Victory::ScoreDisplay display;
  display.scoreType = def.type;
  display.container = &line;
  display.delay = def.delay;
  display.duration = 0.8f;
  GameObject& content = Wiped(line, display.maskAnim);
  const bool total = def.type == UI_Victory::ScoreType::Total;
  Panel(content, total ? WithAlpha(kAccent, 0.22f) : kPanelRaised, false);
  Label(Spanning(content, "Caption", {0, 0}, {0.6f, 1}, 0), def.caption, kCaptionSize + 4,
        total ? ui::FontStyle::Bold : ui::FontStyle::Regular, total ? kText : kTextDim, ui::TextAnchor::MiddleLeft)
      .gameObject()
      .GetComponent<ui::RectTransform>()
      ->SetOffsetMin({36, 0});
  Icon(Anchored(content, "Credit", {1, 0.5f}, {-30, 0}, {56, 56}), icon::kDiamond, kCredit);
  GameObject& value = Spanning(content, "Value", {0.5f, 0}, {1, 1}, 0);
  RectOf(value).SetOffsetMax({-100, 0});
  display.scoreText = &Label(value, "+ 0", kBodySize, ui::FontStyle::Bold, kCredit, ui::TextAnchor::MiddleRight);
  victory.scoreDisplays.push_back(display);
}

void BuildVictory(UI_Victory& victory) {
  GameObject& screen = victory.gameObject();
  GameObject& panel = Stretched(screen, "Panel");
  victory.panel = &panel;
  // Touches stay off the firing area; the dimming itself is under the ship's stage.
  Shade(panel, kClear);
  // The window sits under a stage where the ship holds after its race (MissionEndEffects finds
  // the stage through the screen): the field over the stage stays clear, the dimming behind the
  // window fades in across the stage's lower half.
  constexpr float kHeight = 1460;
  GameObject& fit = Fitted(panel, {kWindowWidth, kHeight + kShipStageHeight});
  GameObject& stage = Anchored(fit, "ShipStage", kCenter, {0, kHeight * 0.5f}, {kWindowWidth, kShipStageHeight});
  // Wide enough for any canvas's sides, deep enough for any canvas's foot.
  constexpr float kReach = 8000;
  GameObject& fade = Spanning(stage, "Fade", {0.5f, 0}, {0.5f, 0.5f}, 0);
  RectOf(fade).SetOffsetMin({-kReach * 0.5f, 0});
  RectOf(fade).SetOffsetMax({kReach * 0.5f, 0});
  // The shared gradient is clear at its foot: turned over (about its middle), clear at the top.
  fade.transform().SetLocalScale(engine::Vec3(1, -1, 1));
  Picture(fade, "Gradient", kVictoryShade).SetRaycastTarget(false);
  auto& dim = Anchored(stage, "Dim", kTop, {0, -kShipStageHeight}, {kReach, kReach}).AddComponent<ui::Image>();
  dim.SetColor(kVictoryShade);
  dim.SetRaycastTarget(false);
  victory.shipStage = &RectOf(stage);
  GameObject& window = Anchored(fit, "Window", kCenter, {0, -kShipStageHeight * 0.5f}, {kWindowWidth, kHeight});
  victory.panelAnim = &window.AddComponent<engine::Animator>(hud_anim::PanelOpen());
  GameObject& bg = Stretched(window, "Background");
  Panel(bg, kWindow);
  PanelFrame(bg, WithAlpha(kGold, 0.45f));
  victory.bgTransform = &RectOf(bg);

  victory.lineAnim = &LineLight(bg, kGold);
  Label(Anchored(bg, "Title", kTop, {0, -60}, {kWindowWidth, 140}), "VICTORY", kTitleSize, ui::FontStyle::Bold, kGold);

  GameObject& stars = Anchored(bg, "Stars", kTop, {0, -220}, {540, 150});
  auto& uiStars = stars.AddComponent<UI_Stars>();
  for (int i = 0; i < 3; ++i) {
    GameObject& star = Anchored(stars, "Star", kCenter, {float(i - 1) * 180, i == 1 ? 12.0f : 0.0f}, {140, 140});
    Icon(star, icon::kStar, WithAlpha(kTextDim, 0.35f));
    // What the star's flash spreads out (dark until then).
    for (const char* spread : {"Burst", "Ring"}) {
      auto& image = Anchored(star, spread, kCenter, {0, 0}, {200, 200}).AddComponent<ui::Image>();
      image.SetSprite(spread[0] == 'R' ? "HudRing" : "Glow");
      image.SetColor(WithAlpha(kGold, 0));
      image.SetRaycastTarget(false);
    }
    uiStars.starsAnim.emplace_back(&star.AddComponent<engine::Animator>(StarController()));
  }
  victory.uiStars = &uiStars;

  GameObject& score = Anchored(bg, "Score", kTop, {0, -400}, {780, 220});
  GameObject& scoreContent = Wiped(score, victory.maskAnimScore);
  Label(Anchored(scoreContent, "Caption", kTop, {0, 0}, {780, 60}), "SCORE", kCaptionSize, ui::FontStyle::Regular,
        kTextDim);
  victory.scoreText =
      &Label(Anchored(scoreContent, "Value", kTop, {0, -60}, {780, 90}), "0 / 0", kHeadingSize, ui::FontStyle::Bold);
  victory.scoreSlider = &Bar(scoreContent, "Gauge", {0, -170}, 700, kAccent);

  GameObject& lines = Anchored(bg, "Lines", kTop, {0, -660}, {780, 0});
  auto& column = lines.AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(kLineGap);
  column.SetControlChildSize(true, true);
  column.SetChildForceExpand(true, false);
  lines.AddComponent<ui::ContentSizeFitter>().SetFit(ui::ContentSizeFitter::Fit::Unconstrained,
                                                     ui::ContentSizeFitter::Fit::PreferredSize);
  victory.containerTransform = &RectOf(lines);
  victory.referenceHeight = 4 * kLineHeight + 3 * kLineGap;  // all four lines shown
  for (const CreditLineDef& def : {CreditLineDef{UI_Victory::ScoreType::Score, "SCORE CREDITS", 0.2f},
                                   CreditLineDef{UI_Victory::ScoreType::Prime, "FIRST COMPLETION", 0.6f},
                                   CreditLineDef{UI_Victory::ScoreType::Stars, "THREE STARS BONUS", 0.6f},
                                   CreditLineDef{UI_Victory::ScoreType::Total, "TOTAL", 0.8f}})
    CreditLine(lines, victory, def);

  GameObject& next = Anchored(bg, "Continue", kBottom, {0, 60}, {640, kButtonHeight});
  GameObject& nextContent = Wiped(next, victory.maskAnimContinue);
  victory.continueButton = &Button(nextContent, "Button", kCenter, {0, 0}, {640, kButtonHeight}, "CONTINUE",
                                   icon::kPlay, WithAlpha(kAccent, 0.55f), SoundType::Confirm);
}

// --- game over ---

// One choice of the game-over window: a caption, the checkpoint count and its gauge, a button.
struct Choice {
  engine::Ref<ui::Text> counter;
  engine::Ref<ui::Slider> gauge;
  engine::Ref<UI_Touch> button;
  engine::Ref<ui::Image> buttonIcon;
};

Choice BuildChoice(GameObject& content, const char* caption, const char* label, uint32_t glyph, Vec4 color) {
  Choice c;
  Label(Anchored(content, "Caption", kTop, {0, -10}, {780, 60}), caption, kCaptionSize, ui::FontStyle::Regular,
        kTextDim);
  Icon(Anchored(content, "Flag", kTop, {-90, -80}, {60, 60}), icon::kFlag, kAccent);
  c.counter =
      &Label(Anchored(content, "Checkpoints", kTop, {30, -72}, {240, 76}), "0 / 0", kHeadingSize, ui::FontStyle::Bold);
  c.gauge = &Bar(content, "Gauge", {0, -172}, 700, kAccent);
  UI_Touch& button =
      Button(content, "Button", kTop, {0, -226}, {640, kButtonHeight}, label, glyph, color, SoundType::Confirm);
  c.button = &button;
  c.buttonIcon = button.gameObject().transform().Find("Icon")->gameObject().GetComponent<ui::Image>();
  return c;
}

// The overlay with the home button, on the window's background at its foot (so it stays in the
// card when the window shrinks to its restart part).
void BuildPlayerDataOverlay(GameObject& bg) {
  GameObject& overlay = Stretched(bg, "PlayerData");
  auto& group = overlay.AddComponent<ui::CanvasGroup>();
  auto& data = overlay.AddComponent<UI_PlayerData>();
  data.container = &group;
  data.homeTouch = &Button(overlay, "Home", kBottom, {0, 40}, {480, 150}, "HOME", icon::kHome, kPanelRaised);
}

void BuildGameOver(UI_GameOver& gameOver) {
  GameObject& screen = gameOver.gameObject();
  GameObject& panel = Stretched(screen, "Panel");
  gameOver.panel = &panel;
  Shade(panel, kLossShade);
  // The window holds the home button under its restart part.
  constexpr float kHomeRoom = 210;
  GameObject& window = Anchored(Fitted(panel, {kWindowWidth, 1180 + kHomeRoom}), "Window", kCenter, {0, 0},
                                {kWindowWidth, 1180 + kHomeRoom});
  gameOver.panelAnim = &window.AddComponent<engine::Animator>(hud_anim::PanelOpen());
  GameObject& bg = Stretched(window, "Background");
  Panel(bg, kWindow);
  PanelFrame(bg, WithAlpha(kDanger, 0.5f));
  gameOver.bgTransform = &RectOf(bg);
  // Without the continue part the window loses it and the separator (from 240 to 730 below its
  // top edge), shrinking evenly about its middle: the title keeps to the top edge, the restart
  // part to the bottom one.
  gameOver.restartOnlySize = {0, -490};
  gameOver.restartOnlyRise = 0;

  gameOver.lineAnim = &LineLight(bg, kDanger);
  Label(Anchored(bg, "Title", kTop, {0, -60}, {kWindowWidth, 140}), "GAME OVER", kTitleSize, ui::FontStyle::Bold,
        kDanger);

  GameObject& ad = Anchored(bg, "Continue", kTop, {0, -240}, {780, 420});
  gameOver.adContainer = &ad;
  const Choice go = BuildChoice(Wiped(ad, gameOver.maskAnimAd), "CONTINUE FROM CHECKPOINT", "CONTINUE", 0xF008,
                                WithAlpha(kAccent, 0.55f));
  gameOver.checkpointContinueText = go.counter;
  gameOver.continueSlider = go.gauge;
  gameOver.continueButton = go.button;
  gameOver.continueImage = go.buttonIcon;
  gameOver.playSprite = ui::UIResources::Get().Icon(icon::kPlay);

  GameObject& separator = Anchored(bg, "Separator", kTop, {0, -693}, {700, 4});
  Panel(separator, kPanelEdge, false);
  gameOver.separator = &separator;

  GameObject& restart = Anchored(bg, "Restart", kBottom, {0, 30 + kHomeRoom}, {780, 420});
  const Choice again = BuildChoice(Wiped(restart, gameOver.maskAnimContinue), "RESTART MISSION", "RESTART",
                                   icon::kRestart, kPanelRaised);
  gameOver.checkpointRestartText = again.counter;
  gameOver.restartSlider = again.gauge;
  gameOver.restartButton = again.button;

  BuildPlayerDataOverlay(bg);
}

// --- pause ---

void BuildPause(UI_Pause& pause) {
  GameObject& screen = pause.gameObject();
  pause.pauseButton = &Button(screen, "PauseButton", kTopRight, {-kMargin, -kMargin}, {kTouchSize, kTouchSize}, "",
                              icon::kPause, kPanel, SoundType::Small);

  GameObject& container = Stretched(screen, "Window");
  pause.container = &container;
  Shade(container);
  GameObject& window = Anchored(Fitted(container, {800, 1170}), "Panel", kCenter, {0, 0}, {800, 1170});
  Panel(window, kWindow);
  PanelFrame(window);
  Label(Anchored(window, "Title", kTop, {0, -60}, {800, 140}), "PAUSE", kTitleSize, ui::FontStyle::Bold, kText);
  pause.resumeButton = &Button(window, "Resume", kTop, {0, -260}, {640, kButtonHeight}, "RESUME", icon::kPlay,
                               WithAlpha(kAccent, 0.55f), SoundType::Confirm);
  pause.restartButton =
      &Button(window, "Restart", kTop, {0, -470}, {640, kButtonHeight}, "RESTART", icon::kRestart, kPanelRaised);
  pause.optionButton =
      &Button(window, "Settings", kTop, {0, -680}, {640, kButtonHeight}, "SETTINGS", icon::kCog, kPanelRaised);
  pause.homeButton = &Button(window, "Home", kTop, {0, -890}, {640, kButtonHeight}, "HOME", icon::kHome, kPanelRaised);

  // Over everything while the menu loads: touches go nowhere.
  GameObject& block = Stretched(screen, "HomeBlock");
  block.AddComponent<ui::Image>().SetColor(kClear);
  pause.homeBlock = &block;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> StarController() {
  static const auto controller = [] {
    using engine::AnimationClip;
    using engine::AnimProperty;
    using engine::KeyedCurve;
    auto c = std::make_shared<engine::AnimatorController>();
    auto colour = [](AnimationClip& clip, Vec4 v) {
      clip.Add("", AnimProperty::ColorR, KeyedCurve::Constant(0, 1, v.x))
          .Add("", AnimProperty::ColorG, KeyedCurve::Constant(0, 1, v.y))
          .Add("", AnimProperty::ColorB, KeyedCurve::Constant(0, 1, v.z))
          .Add("", AnimProperty::ColorA, KeyedCurve::Constant(0, 1, v.w));
    };
    AnimationClip off("Off", 1, true), lit("Lit", 1, true), flash("Flash", 0.6f);
    colour(off, WithAlpha(kTextDim, 0.35f));
    colour(lit, kGold);
    colour(flash, kGold);
    // The star bursts in from nothing with a turn, overshoots and settles, while a glow and a
    // ring of light spread out from it and fade.
    const KeyedCurve pop({{0, 0, 0, 0}, {0.22f, 1.5f, 0, 0}, {0.4f, 0.9f, 0, 0}, {0.6f, 1, 0, 0}});
    flash.Add("", AnimProperty::LocalScaleX, pop)
        .Add("", AnimProperty::LocalScaleY, pop)
        .Add("", AnimProperty::LocalEulerZ, KeyedCurve({{0, -70, 0, 0}, {0.3f, 8, 0, 0}, {0.6f, 0, 0, 0}}));
    for (const char* spread : {"Burst", "Ring"}) {
      const bool ring = spread[0] == 'R';
      const KeyedCurve grow({{0.1f, 0.3f, 0, 0}, {0.6f, ring ? 2.6f : 1.9f, 0, 0}});
      flash.Add(spread, AnimProperty::ColorA, KeyedCurve({{0, 0, 0, 0}, {0.15f, 1, 0, 0}, {0.6f, 0, 0, 0}}))
          .Add(spread, AnimProperty::LocalScaleX, grow)
          .Add(spread, AnimProperty::LocalScaleY, grow);
      off.Add(spread, AnimProperty::ColorA, KeyedCurve::Constant(0, 1, 0));
      lit.Add(spread, AnimProperty::ColorA, KeyedCurve::Constant(0, 1, 0));
    }
    c->AddBool("Idle")
        .AddTrigger("Flash")
        .AddState("Off", std::move(off))
        .AddState("Lit", std::move(lit))
        .AddState("Flash", std::move(flash))
        .AddTransition("", "Flash", {engine::OnTrigger("Flash")})
        // A flashed star stays lit (the flash's last pose) until it is told to idle lit, which
        // comes a little after the flash ends.
        .AddTransition("Flash", "Lit", {engine::IfTrue("Idle")}, true)
        .AddTransition("Off", "Lit", {engine::IfTrue("Idle")})
        .AddTransition("Lit", "Off", {engine::IfFalse("Idle")});
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

void BuildEndScreens(const MissionHud& hud) {
  if (hud.victory) BuildVictory(*hud.victory);
  if (hud.gameOver) BuildGameOver(*hud.gameOver);
  if (hud.pause) BuildPause(*hud.pause);
}

}  // namespace Korvel
