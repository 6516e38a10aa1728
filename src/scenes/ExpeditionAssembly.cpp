/*
 * Builds the expedition mode's object tree in code: screens first, then the hangar, then the
 * controllers, and last the subscriptions between them. Each screen builder creates widgets and
 * stores their addresses in the public fields of a UI component, which later drives them; the
 * widgets stay owned by the scene. The order matters: the hangar needs the indicator's Animator
 * from the finished screens, the controllers need the hangar, and the record kept on the
 * controllers' object is a copy that must be taken once the rest is filled in. Requests from the
 * screens travel to the expedition controller, and contract news travels from the contract
 * controller to the contract screens.
 */
#include "scenes/ExpeditionAssembly.h"

#include "core/TagReferences.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "expedition/ContractController.h"
#include "expedition/ExpeditionController.h"
#include "expedition/ShipHangarTrigger.h"
#include "mission/Ship.h"
#include "scenes/PlayArea.h"
#include "services/SoundType.h"
#include "ui/ingame/HudAnimations.h"
#include "ui/ingame/UI_ContractHUD.h"
#include "ui/ingame/UI_ContractInfo.h"
#include "ui/ingame/UI_ContractReport.h"
#include "ui/ingame/UI_Expedition.h"
#include "ui/ingame/UI_Pause.h"
#include "ui/ingame/UI_Player.h"
#include "ui/style/Style.h"
#include "ui/toolkit/AudioTouch.h"
#include "ui/toolkit/UI_DoubleSliderScore.h"
#include "ui/toolkit/UI_LineLightAnim.h"
#include "ui/toolkit/UI_MaskAnim.h"
#include "ui/toolkit/UI_SafeArea.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_Warning.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace style;

// Anchors are fractions of the parent, with y growing upwards, so offsets from kTop or kTopLeft
// need a negative y to move down into the parent, and offsets from kBottom a positive one.
constexpr Vec2 kTop{0.5f, 1}, kTopLeft{0, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};
constexpr float kWindowWidth = 900;
constexpr float kButtonHeight = 170;
// The hangar: in front of the ship's hull, as wide as two hulls, across the whole height.
const engine::Vec3 kHangarCenter = PlayArea::kShipPosition + engine::Vec3(0, 0, 2.8f);
const engine::Vec3 kHangarSize{6, 20, 2.4f};
constexpr float kHangarDepth = -2;  // where caught obstacles sink to, under the play plane

// The hangar's indicator: blinks while the hangar opens, then stays; fades out when it closes.
std::shared_ptr<const engine::AnimatorController> HangarIndicator() {
  // The controller is built once, on the first call, and shared from then on. It is handed out as
  // const because a change would show in each Animator that uses it.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    // The closing clip starts at alpha 0.8, the level that the steady clip holds, so closing from
    // the steady state fades without a jump: 0.8 down to 0 in 0.4 seconds.
    engine::AnimationClip blink("Blink", 0.8f, true), steady("Steady", 1, true), closed("Closed", 0.4f);
    // The first and last keys both hold alpha 1, so the 0.8 second blink joins up with itself when
    // it repeats; the dip to 0.25 lies exactly halfway.
    blink.Add("", engine::AnimProperty::ColorA,
              engine::KeyedCurve({{0, 1, 0, 0}, {0.4f, 0.25f, 0, 0}, {0.8f, 1, 0, 0}}));
    steady.Add("", engine::AnimProperty::ColorA, engine::KeyedCurve::Constant(0, 1, 0.8f));
    closed.Add("", engine::AnimProperty::ColorA, engine::KeyedCurve({{0, 0.8f, 0, 0}, {0.4f, 0, 0, 0}}));
    // States and triggers are matched by their names as text. Code that fires them has to spell
    // "Stop" and "Close" the same way, and a renamed state must be renamed in its transitions too.
    c->AddTrigger("Stop")
        .AddTrigger("Close")
        .AddState("Blink", std::move(blink))
        .AddState("Steady", std::move(steady))
        .AddState("Closed", std::move(closed))
        .AddTransition("Blink", "Steady", {engine::OnTrigger("Stop")})
        .AddTransition("", "Closed", {engine::OnTrigger("Close")});
    return c;
  }();
  return controller;
}

// The contract types' pictures and the corporations' emblems are the game's shared pictures.
void RegisterExpeditionSprites() { RegisterGamePictures(); }

// A wide button of the expedition screens: its icon always 70 units, beside the caption.
UI_Touch& WideButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                     const std::string& caption, uint32_t glyph, Vec4 color, SoundType sound = SoundType::Medium) {
  // The size belongs to the button's own object. The icon keeps its fixed square at the left edge
  // whatever that size is, while the caption spans the full button and is not limited to the part
  // right of the icon.
  GameObject& go = Anchored(parent, name, anchor, position, size);
  Panel(go, color, true);
  PanelFrame(go, WithAlpha(kText, 0.25f));
  Icon(Anchored(go, "Icon", {0, 0.5f}, {50, 0}, {70, 70}), glyph, kText);
  Label(Spanning(go, "Caption", {0, 0}, {1, 1}, 0), caption, kBodySize, ui::FontStyle::Bold, kText);
  return Touchable(go, sound);
}

// A row that wipes open from the left; returns its content.
GameObject& Wiped(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, UI_MaskAnim*& wipeOut,
                  bool hide = true) {
  // Three nested objects do the work: the row keeps the final size and carries the animation, the
  // mask clips, and the content holds the widgets. Callers must put their widgets into the
  // returned content, since anything parented to the row itself would escape the clipping.
  GameObject& row = Anchored(parent, name, anchor, position, size);
  GameObject& mask = Anchored(row, "Mask", kCenter, {0, 0}, {0, 0});
  mask.AddComponent<ui::RectMask>();
  GameObject& content = Anchored(mask, "Content", kCenter, {0, 0}, {0, 0});
  auto& wipe = row.AddComponent<UI_MaskAnim>();
  wipe.hide = hide;
  // Mask and content are created with zero size, so the row is the one place that holds the real
  // measurements. The animation gets it as the reference for the other two.
  wipe.refSizeTransform = &RectOf(row);
  wipe.maskTransform = &RectOf(mask);
  wipe.contentTransform = &RectOf(content);
  wipe.duration = 0.4f;
  // Callers reuse one local pointer for several rows, and each call overwrites it. The value
  // therefore has to be stored in its screen field before the next row is built.
  wipeOut = &wipe;
  return content;
}

// A slider used purely as a gauge: it takes no input, and code moves its fill. The two optional
// outputs give access to the fill and track images for callers that recolour them.
ui::Slider& Bar(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, float height, Vec4 color,
                ui::Image** fillOut = nullptr, ui::Image** trackOut = nullptr) {
  GameObject& track = Spanning(parent, name, anchorMin, anchorMax, 0);
  // Only the height is replaced; the width part set up by Spanning is kept. Callers pass the same
  // y for both anchors, so the height is absolute: anchors at 0.2 and 0.2 with height 24 give a
  // bar 24 units tall around that line.
  RectOf(track).SetSizeDelta({RectOf(track).sizeDelta().x, height});
  ui::Image& trackImage = Panel(track, {1, 1, 1, 0.10f}, false);
  GameObject& fill = Stretched(track, "Fill");
  ui::Image& fillImage = Panel(fill, color, false);
  auto& slider = track.AddComponent<ui::Slider>();
  slider.SetInteractable(false);
  slider.SetFillRect(&RectOf(fill));
  // Starts the gauge empty without raising a value-changed event during building.
  slider.SetValueWithoutNotify(0);
  if (fillOut) *fillOut = &fillImage;
  if (trackOut) *trackOut = &trackImage;
  return slider;
}

// --- the run HUD (top) ---

void BuildRunHud(GameObject& safe, UI_Expedition& screen, UI_ContractHUD& contract, ExpeditionHud& hud) {
  // The group lets the timer card, the contract line and the gain text fade together through one
  // alpha. The hangar indicator is parented to the safe area instead, so fading this group leaves
  // it as it is.
  GameObject& group = Stretched(safe, "RunHUD");
  auto& alpha = group.AddComponent<ui::CanvasGroup>();
  // The run HUD lies over the play field, so it must let touches through; otherwise its cards
  // would swallow firing and steering input.
  alpha.SetBlocksRaycasts(false);
  screen.expeditionGroup = &alpha;

  GameObject& card = Anchored(group, "Timer", kTop, {0, -kMargin}, {300, 130});
  Panel(card, kPanel, false);
  PanelFrame(card);
  GameObject& timer = Stretched(card, "Clock");
  // The clock has a group of its own inside the card. It can fade out while the card stays, which
  // makes room for the wave credits that are laid over the same 300 by 130 area.
  auto& timerAlpha = timer.AddComponent<ui::CanvasGroup>();
  timerAlpha.SetBlocksRaycasts(false);
  screen.timerGroup = &timerAlpha;
  Label(Spanning(timer, "Caption", {0, 0.6f}, {1, 1}, 0), "TIME", kCaptionSize, ui::FontStyle::Regular, kTextDim);
  screen.timerText =
      &Label(Spanning(timer, "Value", {0, 0}, {1, 0.66f}, 0), "0:00", kHeadingSize, ui::FontStyle::Bold, kText);
  UI_MaskAnim* wipe = nullptr;
  GameObject& credits = Wiped(card, "WaveCredits", kCenter, {0, 0}, {300, 130}, wipe);
  screen.creditsWaveMaskAnim = wipe;
  Icon(Anchored(credits, "Diamond", {0, 0.5f}, {40, 0}, {50, 50}), icon::kDiamond, kCredit);
  screen.waveCreditsText = &Label(Stretched(credits, "Value"), "+ 0", kHeadingSize, ui::FontStyle::Bold, kCredit);

  // The contract's line, top left under the timer's row (beside the timer a count of three
  // figures and more would not fit on a phone).
  GameObject& line = Anchored(group, "Contract", kTopLeft, {kMargin, -kMargin - 150}, {380, 110});
  // Icon and count are children of this object, so switching it off hides the whole line. The gain
  // text below is a sibling and needs its own handling.
  contract.contractContainer = &line;
  Panel(line, kPanel, false);
  PanelFrame(line);
  GameObject& iconObject = Anchored(line, "Icon", {0, 0.5f}, {20, 0}, {70, 70});
  contract.contractIcon = &Picture(iconObject, "Circle", kAccent);
  contract.contractText =
      &Label(Spanning(line, "Value", {0.26f, 0}, {1, 1}, 0), "0 / 0", kBodySize, ui::FontStyle::Bold, kText);
  // Placed 120 units lower than the contract line, which is 110 tall, so the two don't overlap. A
  // taller line means moving this as well.
  GameObject& gain = Anchored(group, "ContractGain", kTopLeft, {kMargin, -kMargin - 270}, {380, 80});
  contract.scoreAnimText = &Label(gain, "", kBodySize, ui::FontStyle::Bold, kGold);
  contract.scoreAnim = &gain.AddComponent<engine::Animator>(hud_anim::ScoreGain());

  // The hangar's indicator, above the ship.
  GameObject& indicator = Anchored(safe, "HangarIndicator", kBottom, {0, 420}, {420, 90});
  Panel(indicator, WithAlpha(kSuccess, 0.18f), false);
  Label(Stretched(indicator, "Caption"), "HANGAR OPEN", kCaptionSize, ui::FontStyle::Bold, kSuccess);
  indicator.AddComponent<engine::Animator>(HangarIndicator());
  hud.hangarIndicator = &indicator;
}

// --- the briefing (centre) ---

void BuildBriefing(GameObject& safe, UI_ContractInfo& info) {
  // Under the countdown, which stands over the middle while the briefing shows.
  GameObject& container = Anchored(safe, "ContractInfo", kCenter, {0, -255}, {kWindowWidth, 560});
  info.contractInfoContainer = &container;
  // The fade sits on the outer container and the wipe on the panel inside it, so the briefing can
  // be wiped open and faded away independently.
  auto& alpha = container.AddComponent<ui::CanvasGroup>();
  alpha.SetBlocksRaycasts(false);
  info.contractInfoGroup = &alpha;
  UI_MaskAnim* wipe = nullptr;
  GameObject& content = Wiped(container, "Panel", kCenter, {0, 0}, {kWindowWidth, 560}, wipe);
  info.contractInfoMaskAnim = wipe;
  // Background and frame live inside the wiped content and are added before the texts, so they
  // open together with the texts and stay behind them.
  GameObject& back = Stretched(content, "Back");
  info.backgroundImage = &Panel(back, WithAlpha(kAccent, 0.22f), false);
  info.maskAnimImage = &PanelFrame(back, WithAlpha(kAccent, 0.8f));
  Label(Spanning(content, "Caption", {0, 0.82f}, {1, 1}, 10), "NEW CONTRACT", kCaptionSize, ui::FontStyle::Regular,
        kTextDim);
  info.corporationImage =
      &Picture(Anchored(content, "Corporation", {0, 1}, {120, -150}, {110, 110}), "Circle", kAccent);
  info.corporationText = &Label(Spanning(content, "Title", {0.22f, 0.6f}, {1, 0.84f}, 10), "", kBodySize,
                                ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleLeft);
  info.descriptionText = &Label(Spanning(content, "Description", {0.05f, 0.3f}, {0.95f, 0.58f}, 0), "", kBodySize,
                                ui::FontStyle::Regular, kText);
  info.scoreImage = &Picture(Anchored(content, "TargetIcon", {0.5f, 0}, {-150, 110}, {90, 90}), "Circle", kText);
  info.scoreText = &Label(Anchored(content, "Target", {0.5f, 0}, {40, 110}, {300, 110}), "0", kHeadingSize,
                          ui::FontStyle::Bold, kGold);
}

// --- the report (centre) ---

void BuildReport(GameObject& canvas, UI_Expedition& screen, UI_ContractReport& report) {
  // The panel serves two components: time, score, credits, buttons and the side line go to the
  // expedition screen, while the contract part goes to the report. A widget moved between sections
  // may have to change its owner too.
  GameObject& panel = Anchored(canvas, "ExpeditionReport", kCenter, {0, 60}, {kWindowWidth, 1500});
  screen.expeditionReportPanel = &panel;
  Panel(panel, WithAlpha(kPanel, 0.97f), true);
  PanelFrame(panel, WithAlpha(kAccent, 0.55f));
  screen.expeditionReportPanelAnim = &panel.AddComponent<engine::Animator>(hud_anim::PanelOpen());
  GameObject& title = Spanning(panel, "Title", {0, 1}, {1, 1}, 0);
  // Both vertical anchors sit on the panel's top edge, so the offsets count down from there: from
  // -150 to -40, a title band 110 units tall.
  RectOf(title).SetOffsetMin({0, -150});
  RectOf(title).SetOffsetMax({0, -40});
  Label(title, "EXPEDITION REPORT", kHeadingSize, ui::FontStyle::Bold, kText);

  UI_MaskAnim* wipe = nullptr;
  // The rows are stacked by hand: each offset is the previous offset plus the previous height plus
  // a gap. Time starts at 170 and is 170 tall, so with a gap of 10 the score starts at 350; a
  // changed height shifts all rows below.
  GameObject& time = Wiped(panel, "Time", kTop, {0, -170}, {780, 170}, wipe);
  screen.timerMaskAnim = wipe;
  Label(Spanning(time, "Caption", {0, 0.62f}, {1, 1}, 0), "TIME SURVIVED", kCaptionSize, ui::FontStyle::Regular,
        kTextDim);
  screen.timerSurvivedText =
      &Label(Spanning(time, "Value", {0, 0}, {1, 0.66f}, 0), "0:00", kHeadingSize, ui::FontStyle::Bold, kText);
  // Parented to the panel rather than to the time row's content, so the row's wipe neither clips
  // nor reveals it and it can appear at its own moment.
  GameObject& record = Anchored(panel, "NewRecord", kTop, {260, -220}, {240, 64});
  Panel(record, kGold, false);
  Label(Stretched(record, "Caption"), "NEW RECORD", kCaptionSize, ui::FontStyle::Bold, kSpaceDeep);
  screen.newRecordAnim = &record;

  GameObject& score = Wiped(panel, "Score", kTop, {0, -350}, {780, 150}, wipe);
  screen.scoreAnim = wipe;
  GameObject& gauges = Spanning(score, "Gauges", {0, 0}, {1, 0.5f}, 0);
  auto& slider = score.AddComponent<UI_DoubleSliderScore>();
  const Vec4 colors[] = {kAccent, kGold, kSuccess};
  // The gauges take consecutive ranges, 0 to 1, 1 to 2 and 2 to 3, which join without a gap. A
  // score of 1.4 lies beyond the first range, 0.4 of the way through the second and below the
  // third.
  for (int k = 0; k < 3; ++k) {
    ui::Image* fill = nullptr;
    UI_DoubleSliderScore::Score gauge;
    // Each gauge takes a third of the width less 0.01 on both sides. For k = 1 that is 0.343 to
    // 0.657, leaving 0.02 of the row between neighbours.
    gauge.Slider = &Bar(gauges,
                        k == 0   ? "Gauge1"
                        : k == 1 ? "Gauge2"
                                 : "Gauge3",
                        {k / 3.0f + 0.01f, 0.5f}, {(k + 1) / 3.0f - 0.01f, 0.5f}, 28, colors[k], &fill);
    gauge.FillImage = fill;
    gauge.MinValue = float(k);
    gauge.MaxValue = float(k + 1);
    // Both colours are the same, so a gauge keeps its colour when it fills up.
    gauge.FillColor = colors[k];
    gauge.FullColor = colors[k];
    // The list stores a copy, so all fields have to be set before this point.
    slider.scores.push_back(gauge);
  }
  slider.scoreText =
      &Label(Spanning(score, "Value", {0, 0.5f}, {1, 1}, 0), "0 %", kBodySize, ui::FontStyle::Bold, kText);
  screen.sliderScore = &slider;

  GameObject& credits = Wiped(panel, "Credits", kTop, {0, -510}, {780, 140}, wipe);
  screen.creditsMaskAnim = wipe;
  Icon(Anchored(credits, "Diamond", kCenter, {-170, 0}, {60, 60}), icon::kDiamond, kCredit);
  screen.creditsText = &Label(Stretched(credits, "Value"), "+ 0", kHeadingSize, ui::FontStyle::Bold, kCredit);

  // The contract's part.
  GameObject& contract = Anchored(panel, "Contract", kTop, {0, -670}, {800, 520});
  report.contractContainer = &contract;
  Panel(contract, kPanelRaised, false);
  GameObject& status = Wiped(contract, "Status", kTop, {0, -20}, {760, 110}, wipe);
  report.contractStatusMaskAnim = wipe;
  report.corporationImage = &Picture(Anchored(status, "Corporation", {0, 0.5f}, {60, 0}, {80, 80}), "Circle", kAccent);
  report.contractStatusText = &Label(Spanning(status, "Caption", {0.15f, 0}, {1, 1}, 0), "CONTRACT STATUS", kBodySize,
                                     ui::FontStyle::Bold, kText);
  // A thin strip along the lower edge, placed inside the wiped content so that the mask clips it
  // together with the text.
  report.contractStatusLightAnimImage = &Picture(Anchored(status, "Light", {0.5f, 0}, {0, 4}, {700, 6}), "Glow", kText);
  GameObject& result = Wiped(contract, "Result", kTop, {0, -150}, {760, 150}, wipe);
  report.scoreMaskAnim = wipe;
  report.scoreImage = &Picture(Anchored(result, "Icon", {0, 0.6f}, {60, 0}, {70, 70}), "Circle", kText);
  report.scoreText =
      &Label(Spanning(result, "Value", {0.15f, 0.4f}, {1, 1}, 0), "0 / 0", kBodySize, ui::FontStyle::Bold, kText);
  ui::Image* fill = nullptr;
  ui::Image* track = nullptr;
  // Fill and track are both kept because the report holds them as separate images, apart from the
  // slider that moves the fill.
  report.scoreSlider = &Bar(result, "Gauge", {0.02f, 0.2f}, {0.98f, 0.2f}, 24, kAccent, &fill, &track);
  report.scoreSliderImage = fill;
  report.scoreSliderBorderImage = track;
  report.scoreLightAnimImage = &Picture(Anchored(result, "Light", {0.5f, 0}, {0, 0}, {700, 6}), "Glow", kText);
  GameObject& reward = Wiped(contract, "Reward", kTop, {-180, -320}, {380, 140}, wipe);
  report.creditsMaskAnim = wipe;
  Icon(Anchored(reward, "Diamond", {0, 0.5f}, {40, 0}, {56, 56}), icon::kDiamond, kCredit);
  report.creditsText = &Label(Stretched(reward, "Value"), "+ 0", kHeadingSize, ui::FontStyle::Bold, kCredit);
  // Sits beside the reward row: that one runs from -370 to 10 around the panel's centre and this
  // one from 30 to 370, so 20 units remain between them. Widening either needs a shift of the
  // other.
  GameObject& points = Wiped(contract, "Points", kTop, {200, -320}, {340, 140}, wipe);
  report.corporationPointsMaskAnim = wipe;
  report.corporationPointsImage = &Picture(Anchored(points, "Icon", {0, 0.5f}, {40, 0}, {56, 56}), "Circle", kAccent);
  report.corporationPointsText = &Label(Stretched(points, "Value"), "+ 0", kHeadingSize, ui::FontStyle::Bold, kAccent);

  GameObject& none = Anchored(panel, "NoContract", kTop, {0, -670}, {800, 200});
  report.noContractContainer = &none;
  Label(none, "NO CONTRACT", kBodySize, ui::FontStyle::Bold, kTextDim);

  GameObject& buttons = Wiped(panel, "Buttons", kBottom, {0, 40}, {800, 400}, wipe);
  screen.buttonsMaskAnim = wipe;
  screen.continueButton = &WideButton(buttons, "Continue", kTop, {0, -20}, {640, kButtonHeight}, "CONTINUE",
                                      icon::kPlay, kAccent, SoundType::Confirm);
  // Takes exactly the place and size of "Continue", so just one of the two may be visible at a
  // time. The home button stands below that shared place and is unaffected by the choice.
  screen.premiumRetryButton = &WideButton(buttons, "Retry", kTop, {0, -20}, {640, kButtonHeight}, "RETRY",
                                          icon::kRestart, kAccent, SoundType::Confirm);
  screen.homeButton =
      &WideButton(buttons, "Home", kTop, {0, -210}, {640, kButtonHeight}, "HOME", icon::kHome, kPanelRaised);

  GameObject& line = Spanning(panel, "Line", {1, 0}, {1, 1}, 0);
  // Both horizontal anchors sit on the panel's right edge, so -14 and -8 make a strip 6 units wide
  // that ends 8 units inside the edge; the 40s keep it clear of the top and bottom corners.
  RectOf(line).SetOffsetMin({-14, 40});
  RectOf(line).SetOffsetMax({-8, -40});
  // The light is 30 units wide, five times the line, and travels along it. The mask cuts it down
  // to the strip, so it looks like a glow inside the line.
  line.AddComponent<ui::RectMask>();
  Panel(line, WithAlpha(kAccent, 0.15f), false);
  GameObject& lineLight = Anchored(line, "Light", kCenter, {0, 0}, {30, 160});
  Picture(lineLight, "Glow", kAccent);
  auto& lineAnim = panel.AddComponent<UI_LineLightAnim>();
  lineAnim.lineRect = &RectOf(line);
  lineAnim.lineLightRect = &RectOf(lineLight);
  lineAnim.speed = 700;
  // The light waits until the expedition screen starts it through the stored pointer, since the
  // panel exists long before a report is due.
  lineAnim.playOnStart = false;
  screen.lineAnim = &lineAnim;
}

// --- the exit window ---

void BuildExitWindow(GameObject& canvas, UI_Expedition& screen) {
  GameObject& exitPanel = Stretched(canvas, "ExpeditionExit");
  screen.expeditionExitPanel = &exitPanel;
  // The shade and the window are siblings, with the shade added first so that it lies behind.
  // Being separate objects, the window can play its opening animation without scaling or moving
  // the shade.
  GameObject& shade = Stretched(exitPanel, "Shade");
  shade.AddComponent<ui::Image>().SetColor(kShade);
  GameObject& window = Anchored(exitPanel, "Window", kCenter, {0, 0}, {kWindowWidth, 820});
  Panel(window, WithAlpha(kPanel, 0.98f), true);
  PanelFrame(window, WithAlpha(kDanger, 0.6f));
  Icon(Anchored(window, "Warning", kTop, {0, -70}, {90, 90}), icon::kWarning, kDanger);
  screen.exitFailText = &Label(Anchored(window, "Fail", kTop, {0, -170}, {800, 100}), "FAIL EXPEDITION", kHeadingSize,
                               ui::FontStyle::Bold, kDanger);
  Label(Anchored(window, "Question", kTop, {0, -270}, {800, 80}), "LEAVE THE EXPEDITION?", kBodySize,
        ui::FontStyle::Regular, kText);
  // Emblem and number share this container, so the whole penalty can be hidden at once when it
  // doesn't apply.
  GameObject& penalty = Anchored(window, "Penalty", kTop, {0, -370}, {300, 90});
  screen.corporationPointContainer = &penalty;
  screen.corporationPointImage =
      &Picture(Anchored(penalty, "Corporation", {0, 0.5f}, {45, 0}, {70, 70}), "Circle", kAccent);
  screen.corporationPointText = &Label(Stretched(penalty, "Value"), "-1", kHeadingSize, ui::FontStyle::Bold, kDanger);
  // The two buttons stand 190 units apart, which is the button height of 170 plus a gap of 20.
  screen.confirmExitButton = &WideButton(window, "Leave", kBottom, {0, 220}, {640, kButtonHeight}, "LEAVE", icon::kHome,
                                         kDanger, SoundType::Confirm);
  UI_Touch& stay =
      WideButton(window, "Continue", kBottom, {0, 30}, {640, kButtonHeight}, "CONTINUE", icon::kPlay, kAccent);
  // The button captioned "CONTINUE" is the cancelling one: it keeps the run going, and unlike
  // "LEAVE" it uses the default touch sound.
  screen.cancelExitButton = &stay;
  auto& block = window.AddComponent<UI_WindowBlock>();
  // The animator is added to the same window object that carries the blocking component, and the
  // component needs both it and the shade to open and close the window as one.
  block.windowAnim = &window.AddComponent<engine::Animator>(hud_anim::PanelOpen());
  block.block = &shade;
  screen.exitExpeditionWindow = &block;
}

}  // namespace

// Can be called without the controllers: it creates and fills the screens but connects nothing.
// The returned references are what BuildExpeditionMode and ConnectExpeditionScreens work from.
ExpeditionHud BuildExpeditionHud(engine::Scene& scene) {
  RegisterExpeditionSprites();
  ExpeditionHud hud;
  GameObject& canvas = MakeCanvas(scene, "ExpeditionHUD", 5);
  hud.canvas = &canvas;
  GameObject& safe = Stretched(canvas, "SafeArea");
  safe.AddComponent<UI_SafeArea>();
  // This object carries the component but not the widgets: the run HUD and the exit window are
  // built directly under the safe area. Switching this object off would therefore not hide them.
  // The briefing and the report, in contrast, are built below their own components' objects.
  GameObject& screenObject = Stretched(safe, "Expedition");
  auto& screen = screenObject.AddComponent<UI_Expedition>();
  auto& contract = Stretched(safe, "ContractHUD").AddComponent<UI_ContractHUD>();
  BuildRunHud(safe, screen, contract, hud);
  auto& info = Stretched(safe, "ContractBriefing").AddComponent<UI_ContractInfo>();
  BuildBriefing(info.gameObject(), info);
  GameObject& reportObject = Stretched(safe, "Report");
  auto& report = reportObject.AddComponent<UI_ContractReport>();
  BuildReport(reportObject, screen, report);
  // Comes last so that the window and its shade are added after the other screens and cover them.
  BuildExitWindow(safe, screen);
  hud.expedition = &screen;
  hud.contract = &contract;
  hud.info = &info;
  hud.report = &report;
  return hud;
}

// The pause screen may be null, in which case its connection is left out. The mission HUD's parts
// are merely referred to, never created here.
ExpeditionMode BuildExpeditionMode(engine::Scene& scene, engine::Camera& camera, Ship& ship, UI_Warning* countdown,
                                   UI_Pause* pause, UI_Player* player) {
  ExpeditionMode mode;
  mode.player = player;
  mode.hud = BuildExpeditionHud(scene);

  GameObject& hangarObject = scene.CreateGameObject("ShipHangar");
  hangarObject.SetTag(TagReferences::Boundary());  // bullets pass through it
  // Keeps the large trigger box out of raycasts, which would otherwise hit it in front of whatever
  // lies behind.
  hangarObject.SetLayer(engine::LayerMask::kIgnoreRaycast);
  hangarObject.transform().SetPosition(kHangarCenter);
  auto& box = hangarObject.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = kHangarSize;
  // A child object marks the sinking depth, so the depth follows the hangar when that is moved:
  // its height is the ship's height minus 2.
  GameObject& height = scene.CreateGameObject("HangarHeight", &hangarObject.transform());
  height.transform().SetLocalPosition({0, kHangarDepth, 0});
  // Components added to an active object start up at once. With the object switched off, the
  // trigger's start-up waits until the collider, the height mark and the indicator's Animator are
  // assigned.
  hangarObject.SetActive(false);  // the authored values first
  auto& hangar = hangarObject.AddComponent<ShipHangarTrigger>();
  hangar.hangarCollider = &box;
  hangar.hangarHeightPosition = &height.transform();
  if (mode.hud.hangarIndicator) hangar.uiHangarAnim = mode.hud.hangarIndicator->GetComponent<engine::Animator>();
  hangarObject.SetActive(true);
  mode.hangar = &hangar;

  GameObject& flow = scene.CreateGameObject("ExpeditionManager");
  // Both controllers are added while their object is off, so their start-up code doesn't run
  // before the camera, ship, hangar and tables below are in place.
  flow.SetActive(false);
  auto& controller = flow.AddComponent<ExpeditionController>();
  controller.cam = &camera;
  controller.ship = &ship;
  controller.uiWarning = countdown;
  auto& contracts = flow.AddComponent<ContractController>();
  contracts.hangarTrigger = &hangar;
  // Lists which obstacle kinds count for the hangar in each contract type. The last two types have
  // nothing to catch but still get an entry, so a lookup by type finds an empty list instead of no
  // entry.
  contracts.contractProperties = {
      {ContractType::CollectAsteroid, {ObstacleName::Ast_S1, ObstacleName::Ast_M1}},
      {ContractType::CollectCrystal, {ObstacleName::Crystal}},
      {ContractType::FindProbe, {ObstacleName::Probe_Exploria, ObstacleName::Probe_CUE}},
      {ContractType::DestroyProbe, {}},
      {ContractType::ClearSector, {}},
  };
  // Each kind named in the table above has its points here, and the two must stay in step when a
  // kind is added. Two Ast_S1 and one Ast_M1 are worth 2 * 10 + 25 = 45.
  contracts.contractObstacleScores.obstacleScores = {{ObstacleName::Ast_S1, 10},
                                                     {ObstacleName::Ast_M1, 25},
                                                     {ObstacleName::Crystal, 40},
                                                     {ObstacleName::Probe_Exploria, 100},
                                                     {ObstacleName::Probe_CUE, 100}};
  mode.flow = &flow;
  mode.controller = &controller;
  mode.contracts = &contracts;
  mode.hud.expedition->controller = &controller;
  // The delay is copied as a number, so changing the controller's value later doesn't reach the
  // report.
  mode.hud.report->reportDelay = controller.showReportDelay;
  ConnectExpeditionScreens(controller, contracts, mode.hud, pause);
  // Stores a copy of the record, so it has to follow the last assignment to a field of `mode`;
  // something set afterwards would be in the returned value but not in what ExpeditionModeOf
  // finds.
  flow.AddComponent<ExpeditionHudRefs>().mode = mode;
  // Left off: the game mode controller switches it on in expedition mode.
  return mode;
}

// Each subscription names the object that receives the call, and its lambda captures a Ref by
// value, because the lambdas outlive this function's local variables. A screen that is absent is
// skipped and the others are still connected. Call it once per set of objects, since a second call
// would subscribe everything again.
void ConnectExpeditionScreens(ExpeditionController& controller, ContractController& contracts, const ExpeditionHud& hud,
                              UI_Pause* pause) {
  const engine::Ref<ExpeditionController> run(&controller);
  if (UI_Expedition* screen = hud.expedition.Get()) {
    screen->OnSelectHome.Subscribe(&controller, [run] { run->Home(); });
    screen->OnSelectContinue.Subscribe(&controller, [run] { run->RequestContinue(); });
    screen->OnConfirmExit.Subscribe(&controller, [run] { run->ConfirmExitExpedition(); });
  }
  if (pause) {
    const engine::Ref<UI_Pause> view(pause);
    // The restart button is hidden after the view has handled the event, and on both values of
    // `on`, so the view's own update can't leave it showing. It is tied to this controller's
    // event, so it takes effect when an expedition raises it.
    controller.ActivePauseButtonEvent.Subscribe(pause, [view](bool on) {
      view->ActivePauseButton(on);
      // An expedition has no restart (the mission's would reset only the mission's progress, and a
      // fresh start would give a new try at the contract without its wait): the pause window
      // offers resume, settings and home.
      if (view->restartButton) view->restartButton->gameObject().SetActive(false);
    });
  }
  if (UI_ContractHUD* line = hud.contract.Get()) {
    const engine::Ref<UI_ContractHUD> view(line);
    contracts.uiContractInit.Subscribe(
        line, [view](const std::string& text, const ContractData& data) { view->Init(text, data); });
    contracts.uiContractUpdate.Subscribe(line, [view](const std::string& text) { view->UpdateHUD(text); });
    contracts.uiContractScoreAnim.Subscribe(line, [view](const std::string& text) { view->PlayScoreAnim(text); });
    contracts.uiContractCompleted.Subscribe(line, [view] { view->ContractCompleted(); });
  }
  if (UI_ContractInfo* info = hud.info.Get()) {
    const engine::Ref<UI_ContractInfo> view(info);
    contracts.uiContractInfoInit.Subscribe(info, [view](const ContractData& data) { view->Init(data); });
  }
  if (UI_ContractReport* report = hud.report.Get()) {
    const engine::Ref<UI_ContractReport> view(report);
    contracts.uiContractReportUse.Subscribe(report, [view](bool use) { view->UseContract(use); });
    // The contract data arrives as a shared pointer here, not as a reference as in the other
    // events, so the report can hold on to it after the call while its rows open one by one.
    contracts.uiContractReportDisplay.Subscribe(
        report,
        [view](bool completed, const std::string& score, float percentage, std::shared_ptr<const ContractData> data) {
          view->DisplayReport(completed, score, percentage, data);
        });
  }
}

// Looks on the controller's own object, so it yields null for a controller that wasn't set up by
// BuildExpeditionMode. The pointer leads into that object's component and must not be kept beyond
// the object's life.
const ExpeditionMode* ExpeditionModeOf(const ExpeditionController& controller) {
  const ExpeditionHudRefs* refs = controller.gameObject().GetComponent<ExpeditionHudRefs>();
  return refs ? &refs->mode : nullptr;
}

}  // namespace Korvel
