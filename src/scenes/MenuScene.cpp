#include "scenes/MenuScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/SceneReferences.h"
#include "core/content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIResources.h"
#include "persistence/GameData.h"
#include "scenes/EndScreens.h"
#include "scenes/ExpeditionPanel.h"
#include "scenes/MenuStage.h"
#include "scenes/NewsScreen.h"
#include "scenes/SettingsScreen.h"
#include "services/AudioPanel.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/MenuAnimations.h"
#include "ui/menus/UI_LevelLink.h"
#include "ui/menus/UI_LevelSelection.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/style/Style.h"
#include "ui/toolkit/AudioTouch.h"
#include "ui/toolkit/UI_SafeArea.h"
#include "ui/toolkit/UI_Stars.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace style;

constexpr Vec2 kTop{0.5f, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1};
constexpr float kBarHeight = 130;                        // the top bar's chips
constexpr float kBarBottom = kMargin + kBarHeight + 30;  // where the panels' own content starts
constexpr float kCardWidth = 900;                        // fits the narrowest canvas (about 980 units)

// The chart: one marker every kMarkerStep units upwards from mission 1 at the bottom, swinging
// left and right across the chart's width (a share of it, so a landscape window spreads out).
constexpr float kMarkerSize = 190;
constexpr float kMarkerStep = 290;
constexpr float kChartPadBottom = 700;  // mission 1 clears the detail card at the bottom
constexpr float kChartPadTop = 260;
constexpr float kSwing = 0.27f;

// Each sector's name on the chart, by mission; missions beyond the list are named by number.
const char* const kSectorNames[] = {"OUTER BELT",  "PALE MOON",   "GLASS FIELD", "STORM EDGE",
                                    "WHITE DRIFT", "FROST VEIL",  "EMBER GATE",  "THE FOUNDRY",
                                    "ACID REACH",  "SOLAR BRINK", "DEAD CENTRE", "LAST RUN"};

UI_Touch& Touchable(GameObject& go, SoundType sound) {
  auto& touch = go.AddComponent<UI_Touch>();
  auto& click = go.AddComponent<AudioTouch>();
  click.uiTouch = &touch;
  click.soundType = sound;
  return touch;
}

// An object with the animation controller and its "Content" child (what the controller shows and
// hides), filling `object`. Returns the content.
GameObject& Animated(GameObject& object, const menu_anim::Controller& controller, engine::Ref<engine::Animator>* anim) {
  auto& animator = object.AddComponent<engine::Animator>(controller);
  // What a panel or card shows survives its parent panel being closed and opened again.
  animator.keepStateOnDisable = true;
  if (anim) *anim = &animator;
  GameObject& content = Stretched(object, "Content");
  content.SetActive(false);  // the controller starts closed
  return content;
}

// A rounded button with an icon and a caption (or the icon alone).
UI_Touch& Button(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& caption, uint32_t glyph, Vec4 color, SoundType sound = SoundType::Medium) {
  GameObject& go = Anchored(parent, name, anchor, position, size);
  Panel(go, color, true);
  PanelFrame(go, WithAlpha(kText, 0.25f));
  const float iconSize = std::min(size.y * 0.45f, 80.0f);
  if (caption.empty()) {
    Icon(Anchored(go, "Icon", kCenter, {0, 0}, {iconSize, iconSize}), glyph, kText);
  } else {
    Icon(Anchored(go, "Icon", {0, 0.5f}, {50, 0}, {iconSize, iconSize}), glyph, kText);
    Label(Spanning(go, "Caption", {0, 0}, {1, 1}, 0), caption, kBodySize, ui::FontStyle::Bold, kText);
  }
  return Touchable(go, sound);
}

// A round button of the start panel's column: the icon in a ring, its caption under it.
UI_Touch& RoundButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, const std::string& caption,
                      uint32_t glyph) {
  GameObject& go = Anchored(parent, name, anchor, position, {kTouchSize + 20, kTouchSize + 20});
  auto& disc = go.AddComponent<ui::Image>();
  disc.SetSprite("Circle");
  disc.SetPreserveAspect(true);
  disc.SetColor(kPanel);
  auto& ring = Stretched(go, "Ring").AddComponent<ui::Image>();
  ring.SetSprite("Ring");
  ring.SetPreserveAspect(true);
  ring.SetColor(WithAlpha(kAccent, 0.7f));
  ring.SetRaycastTarget(false);
  Icon(Anchored(go, "Icon", kCenter, {0, 0}, {76, 76}), glyph, kText);
  Label(Anchored(go, "Caption", kBottom, {0, -56}, {320, 50}), caption, kCaptionSize, ui::FontStyle::Bold, kTextDim);
  return Touchable(go, SoundType::Medium);
}

// A read-out chip of the top bar: an icon and a value.
ui::Text& Chip(GameObject& bar, const char* name, Vec2 position, float width, uint32_t glyph, Vec4 color) {
  GameObject& chip = Anchored(bar, name, kTopLeft, position, {width, kBarHeight});
  Panel(chip, kPanel, false);
  PanelFrame(chip, WithAlpha(color, 0.4f));
  Icon(Anchored(chip, "Icon", {0, 0.5f}, {26, 0}, {60, 60}), glyph, color);
  GameObject& value = Spanning(chip, "Value", {0, 0}, {1, 1}, 0);
  RectOf(value).SetOffsetMin({100, 0});
  RectOf(value).SetOffsetMax({-20, 0});
  return Label(value, "0", kBodySize, ui::FontStyle::Bold, color, ui::TextAnchor::MiddleLeft);
}

// The panels' open and close sounds, played as the panel's controller starts to open or close.
void PanelSounds(engine::Animator& anim, GameObject& panel) {
  auto& audio = panel.AddComponent<AudioPanel>();
  anim.stateEntered.Subscribe(&audio, [&audio](const std::string& state) {
    if (state == "Opening") audio.AudioOpenPanel();
    if (state == "Closing") audio.AudioClosePanel();
  });
}

// A full-screen panel switched by the main menu. Returns its content.
GameObject& MenuPanel(GameObject& screen, UI_MainMenu& menu, UI_MainMenu::PanelName name, const char* objectName) {
  GameObject& panel = Stretched(screen, objectName);
  UI_MainMenu::Panel entry;
  entry.panelName = name;
  entry.HasInstantOpen = true;
  GameObject& content = Animated(panel, menu_anim::PanelSwitch(), &entry.Anim);
  PanelSounds(*entry.Anim, panel);
  menu.panels.push_back(entry);
  menu.panelContainers.emplace_back(&panel);
  return content;
}

// --- top bar ---

void BuildTopBar(GameObject& safe, UI_MainMenu& menu) {
  GameObject& bar = Spanning(safe, "TopBar", {0, 1}, {1, 1}, 0);
  RectOf(bar).SetOffsetMin({kMargin, -kMargin - kBarHeight});
  RectOf(bar).SetOffsetMax({-kMargin, -kMargin});

  GameObject& back = Anchored(bar, "BackButton", {0, 0.5f}, {0, 0}, {kTouchSize, kTouchSize});
  GameObject& backContent = Animated(back, menu_anim::ButtonShow(), &menu.backButtonAnim);
  Panel(backContent, kPanelRaised, true);
  PanelFrame(backContent, WithAlpha(kAccent, 0.5f));
  Icon(Anchored(backContent, "Icon", kCenter, {0, 0}, {70, 70}), icon::kArrowLeft, kText);
  menu.backButton = &Touchable(backContent, SoundType::Medium);

  menu.playerCreditText = &Chip(bar, "Credits", {kTouchSize + kGap, 0}, 300, icon::kDiamond, kCredit);
  menu.fuelUnitText = &Chip(bar, "FuelUnits", {kTouchSize + kGap + 300 + 20, 0}, 190, icon::kFuel, kAccent);

  // The corporation corner: its emblem and the player's points with it, one corporation at a time.
  GameObject& corner = Anchored(bar, "Corporation", {1, 0.5f}, {0, 0}, {200, kBarHeight});
  auto& group = corner.AddComponent<ui::CanvasGroup>();
  group.SetAlpha(0);
  group.SetBlocksRaycasts(false);
  menu.corporationGroup = &group;
  Panel(corner, kPanel, false);
  GameObject& underline = Spanning(corner, "Points", {0, 0}, {1, 0}, 0);
  RectOf(underline).SetOffsetMin({20, 10});
  RectOf(underline).SetOffsetMax({-20, 18});
  menu.corporationPointImage = &Panel(underline, kAccent, false);
  menu.corporationImage = &Icon(Anchored(corner, "Emblem", {0, 0.5f}, {22, 4}, {76, 76}), icon::kGlobe, kAccent);
  GameObject& points = Spanning(corner, "Value", {0, 0}, {1, 1}, 0);
  RectOf(points).SetOffsetMin({104, 0});
  RectOf(points).SetOffsetMax({-16, 0});
  menu.corporationPointsText =
      &Label(points, "0", kBodySize, ui::FontStyle::Bold, kAccent, ui::TextAnchor::MiddleCenter);
}

// --- start panel ---

void BuildStartPanel(GameObject& content, UI_MainMenu& menu, GameMenu& launcher) {
  Label(Anchored(content, "Title", kTop, {0, -kBarBottom - 40}, {1000, 170}), "KORVEL", kTitleSize + 30,
        ui::FontStyle::Bold, kAccent);
  Label(Anchored(content, "Subtitle", kTop, {0, -kBarBottom - 200}, {1000, 60}), "GUNNERY COMMAND", kCaptionSize,
        ui::FontStyle::Regular, kTextDim);
  // When the player's progress cannot be kept, the menu says so (the reason, with the file's
  // path, is in the log and on stderr).
  if (const std::string& problem = GameData::ProgressProblem(); !problem.empty()) {
    GameObject& notice = Anchored(content, "ProgressNotice", kTop, {0, -kBarBottom - 290}, {kCardWidth, 110});
    Panel(notice, WithAlpha(kDanger, 0.18f), false);
    Label(Stretched(notice, "ProgressNoticeText"), problem.substr(0, problem.find(':')), kCaptionSize,
          ui::FontStyle::Bold, kDanger);
  }

  // The button column on the left; the middle stays clear for the ship on show.
  GameObject& column = Spanning(content, "LeftButtons", {0, 0}, {0, 1}, 0);
  RectOf(column).SetOffsetMin({kMargin, 0});
  RectOf(column).SetOffsetMax({kMargin + kTouchSize + 20, 0});
  GameObject& buttons = Animated(column, menu_anim::ButtonColumn(), &menu.leftButtonsAnim);
  menu.customizationButton = &RoundButton(buttons, "HangarButton", {0.5f, 0.5f}, {0, 260}, "HANGAR", icon::kWrench);
  launcher.newsButton = &RoundButton(buttons, "NewsButton", {0.5f, 0.5f}, {0, 0}, "NEWS", icon::kNews);
  launcher.optionButton = &RoundButton(buttons, "OptionButton", {0.5f, 0.5f}, {0, -260}, "OPTIONS", icon::kCog);
  menu.customizationShortcutButton =
      &RoundButton(content, "PaintsButton", {1, 0.5f}, {-kMargin, 0}, "PAINTS", icon::kPaint);

  // The game-services button, hidden when the menu starts.
  GameObject& gpgs = Anchored(content, "GpgsButton", {1, 0}, {-kMargin, 420}, {kTouchSize, kTouchSize});
  Panel(gpgs, kPanelRaised);
  Icon(Anchored(gpgs, "Icon", kCenter, {0, 0}, {70, 70}), icon::kTrophy, kText);
  launcher.gpgsButton = &gpgs;

  menu.mapButton = &Button(content, "MapButton", kBottom, {0, 170}, {760, 190}, "MISSIONS", icon::kMap,
                           WithAlpha(kAccent, 0.6f), SoundType::Confirm);
}

// --- mission map ---

std::string SectorName(size_t mission) {
  return mission < std::size(kSectorNames) ? kSectorNames[mission] : "SECTOR " + std::to_string(mission + 1);
}

// The marker of mission `index` on the chart.
UI_LevelSelection& BuildMarker(GameObject& chart, UI_MapMenu& map, const LevelData& level, size_t index, float x,
                               float y) {
  GameObject& marker = Anchored(chart, "Mission", {x, 0}, {0, y}, {kMarkerSize, kMarkerSize});
  RectOf(marker).SetPivot(kCenter);
  auto& selection = marker.AddComponent<UI_LevelSelection>();
  selection.mapMenu = &map;
  selection.starFill = ui::UIResources::Get().FindSprite("Star");
  selection.starEmpty = ui::UIResources::Get().FindSprite("StarOutline");

  auto& platform = marker.AddComponent<ui::Image>();
  platform.SetSprite("Circle");
  platform.SetPreserveAspect(true);
  platform.SetColor(kPanelRaised);
  auto& button = marker.AddComponent<ui::Button>();
  button.SetTargetGraphic(&platform);
  selection.levelAnimatedButton = &button;
  selection.levelButton = &Touchable(marker, SoundType::Small);
  auto& ring = Stretched(marker, "Ring").AddComponent<ui::Image>();
  ring.SetSprite("Ring");
  ring.SetPreserveAspect(true);
  ring.SetColor(WithAlpha(kAccent, 0.8f));
  ring.SetRaycastTarget(false);

  GameObject& open = Stretched(marker, "Level");
  selection.levelContainer = &open;
  selection.levelIcon = &Icon(Anchored(open, "Icon", kCenter, {0, 34}, {70, 70}), icon::kCrosshairs, kAccent);
  selection.levelText = &Label(Anchored(open, "Number", kCenter, {0, -38}, {kMarkerSize, 70}), "", kHeadingSize - 8,
                               ui::FontStyle::Bold, kText);

  GameObject& stars = Anchored(marker, "Stars", kBottom, {0, -62}, {210, 60});
  selection.starsContainer = &stars;
  for (int s = 0; s < 3; ++s) {
    auto& star =
        Anchored(stars, "Star", kCenter, {float(s - 1) * 66, s == 1 ? 0.0f : 8.0f}, {56, 56}).AddComponent<ui::Image>();
    star.SetSprite(selection.starEmpty);
    star.SetPreserveAspect(true);
    star.SetColor(kGold);
    star.SetRaycastTarget(false);
    selection.stars.emplace_back(&star);
  }

  GameObject& lock = Stretched(marker, "Lock");
  Icon(Anchored(lock, "Icon", kCenter, {0, 0}, {80, 80}), icon::kLock, WithAlpha(kTextDim, 0.7f));
  selection.lockedImage = &lock;

  // Waiting only for stars: a gold star with the count the first condition asks for.
  GameObject& waits = Stretched(marker, "StarsNeeded");
  Icon(Anchored(waits, "Icon", kCenter, {0, 22}, {90, 90}), icon::kStar, kGold);
  const int needed = level.unlockLevelDatas.empty() ? 0 : level.unlockLevelDatas.front().stars;
  Label(Anchored(waits, "Count", kCenter, {0, -50}, {kMarkerSize, 50}), std::to_string(needed), kCaptionSize,
        ui::FontStyle::Bold, kGold);
  waits.SetActive(false);
  selection.starImage = &waits;

  // The sector's name beside the marker, on the side away from the chart's middle.
  const bool right = x <= 0.5f;
  GameObject& name = Anchored(marker, "Name", {right ? 1.0f : 0.0f, 0.5f}, {right ? 24.0f : -24.0f, 0}, {340, 60});
  RectOf(name).SetPivot({right ? 0.0f : 1.0f, 0.5f});
  Label(name, SectorName(index), kCaptionSize, ui::FontStyle::Bold, kTextDim,
        right ? ui::TextAnchor::MiddleLeft : ui::TextAnchor::MiddleRight);
  return selection;
}

UI_LevelLink& BuildLink(GameObject& chart) {
  GameObject& go = chart.scene().CreateGameObject("Link", &chart.transform());
  auto& rect = go.AddComponent<ui::RectTransform>();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetSizeDelta({0, 14});
  auto& link = go.AddComponent<UI_LevelLink>();
  link.linkImage = &Panel(go, WithAlpha(kTextDim, 0.25f), false);
  GameObject& light = Spanning(go, "Light", {0, 0.5f}, {1, 0.5f}, 0);
  RectOf(light).SetSizeDelta({0, 30});
  auto& glow = light.AddComponent<ui::Image>();
  glow.SetSprite("Glow");
  glow.SetColor(WithAlpha(kAccent, 0.45f));
  glow.SetRaycastTarget(false);
  light.SetActive(false);
  link.lightImage = &glow;
  link.onColor = WithAlpha(kAccent, 0.95f);
  link.offColor = WithAlpha(kTextDim, 0.25f);
  link.gap = kMarkerSize * 0.5f + 8;
  return link;
}

void BuildChart(GameObject& view, UI_MapMenu& map, const Content& content) {
  GameObject& viewport = Stretched(view, "Viewport");
  viewport.AddComponent<ui::RectMask>();
  const size_t missions = content.levelDatas.size();
  const float height = kChartPadBottom + kChartPadTop + float(missions ? missions - 1 : 0) * kMarkerStep;
  GameObject& chart = Spanning(viewport, "Chart", {0, 0}, {1, 0}, 0);
  RectOf(chart).SetPivot({0.5f, 0});
  RectOf(chart).SetSizeDelta({0, height});
  auto& scroll = view.AddComponent<ui::ScrollRect>();
  scroll.content = &RectOf(chart);
  scroll.viewport = &RectOf(viewport);
  scroll.horizontal = false;
  scroll.movementType = ui::ScrollRect::MovementType::Clamped;
  map.scrollRect = &scroll;
  map.content = &RectOf(chart);
  map.scrollCurve = engine::KeyedCurve({{0, 0.2f, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.2f, 0, 0}});

  // The chart's background: a faint grid, and the touch that closes the card.
  GameObject& sea = Stretched(chart, "Background");
  sea.AddComponent<ui::Image>().SetColor(kClear);
  map.BGTouch = &sea.AddComponent<UI_Touch>();
  for (float y = 0; y < height; y += kMarkerStep / 2) {
    GameObject& line = Spanning(chart, "GridLine", {0, 0}, {1, 0}, 0);
    RectOf(line).SetPivot({0.5f, 0.5f});
    RectOf(line).SetAnchoredPosition({0, y});
    RectOf(line).SetSizeDelta({0, 3});
    Panel(line, WithAlpha(kPanelEdge, 0.10f), false);
  }
  for (float x : {0.2f, 0.5f, 0.8f}) {
    GameObject& line = Spanning(chart, "GridLine", {x, 0}, {x, 1}, 0);
    RectOf(line).SetSizeDelta({3, 0});
    Panel(line, WithAlpha(kPanelEdge, 0.07f), false);
  }

  // Links under the markers: made first, joined to the markers once those exist.
  struct PendingLink {
    UI_LevelLink* link;
    int from, to;
  };
  std::vector<PendingLink> links;
  for (size_t i = 0; i < missions; ++i)
    for (const UnlockLevelData& condition : content.levelDatas[i]->unlockLevelDatas) {
      UI_LevelLink& link = BuildLink(chart);
      map.missionLinks.emplace_back(&link);
      links.push_back({&link, condition.levelType == LevelType::Mission ? condition.levelId : -1, int(i)});
    }

  std::vector<UI_LevelSelection*> markers;
  for (size_t i = 0; i < missions; ++i) {
    const float x = 0.5f + kSwing * std::sin(float(i) * 1.15f + 0.4f);
    const float y = kChartPadBottom + float(i) * kMarkerStep;
    UI_LevelSelection& marker = BuildMarker(chart, map, *content.levelDatas[i], i, x, y);
    markers.push_back(&marker);
    map.missionSelections.push_back({&marker, std::to_string(i + 1)});
  }
  for (const PendingLink& pending : links) {
    if (pending.from >= 0 && size_t(pending.from) < markers.size())
      pending.link->from = &RectOf(markers[size_t(pending.from)]->gameObject());
    pending.link->to = &RectOf(markers[size_t(pending.to)]->gameObject());
  }
  std::vector<GameObject*> places;
  for (UI_LevelSelection* marker : markers) places.push_back(&marker->gameObject());
  BuildExpeditionPlaces(chart, map, content, places, BuildLink);

  // The ring around the player's current mission.
  GameObject& pulse = Anchored(chart, "CurrentMission", kCenter, {0, 0}, {kMarkerSize + 40, kMarkerSize + 40});
  auto& ring = pulse.AddComponent<ui::Image>();
  ring.SetSprite("Ring");
  ring.SetPreserveAspect(true);
  ring.SetColor(kAccent);
  ring.SetRaycastTarget(false);
  pulse.AddComponent<engine::Animator>(menu_anim::Pulse());
  map.levelAnim = &pulse;
}

// A line of the card: a caption on the left, a credit value on the right.
ui::Text& CardLine(GameObject& card, const char* name, float y, const char* caption,
                   engine::Ref<GameObject>& container) {
  GameObject& line = Anchored(card, name, kTop, {0, y}, {kCardWidth - 80, 70});
  container = &line;
  Label(Spanning(line, "Caption", {0, 0}, {0.6f, 1}, 0), caption, kCaptionSize, ui::FontStyle::Regular, kTextDim,
        ui::TextAnchor::MiddleLeft);
  Icon(Anchored(line, "Credit", {1, 0.5f}, {0, 0}, {50, 50}), icon::kDiamond, kCredit);
  GameObject& value = Spanning(line, "Value", {0.4f, 0}, {1, 1}, 0);
  RectOf(value).SetOffsetMax({-66, 0});
  return Label(value, "+ 0", kBodySize, ui::FontStyle::Bold, kCredit, ui::TextAnchor::MiddleRight);
}

void BuildCard(GameObject& panel, UI_MapMenu& map) {
  constexpr float kHeight = 640;
  GameObject& card = Anchored(panel, "LevelCard", kBottom, {0, 30}, {kCardWidth, kHeight});
  GameObject& content = Animated(card, menu_anim::ButtonShow(), &map.levelSelectAnim);
  Panel(content, WithAlpha(kPanel, 0.97f), true);  // touches on the card stay on it
  PanelFrame(content, WithAlpha(kAccent, 0.45f));

  map.missionIcon = &Icon(Anchored(content, "Icon", kTopLeft, {40, -36}, {96, 96}), icon::kCrosshairs, kAccent);
  map.levelTitleText = &Label(Anchored(content, "Title", kTopLeft, {160, -36}, {520, 96}), "MISSION", kHeadingSize,
                              ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleLeft);
  map.closeButton = &Button(content, "CloseButton", kTopRight, {-24, -24}, {kTouchSize - 20, kTouchSize - 20}, "",
                            icon::kClose, kPanelRaised);

  auto& stars = Anchored(content, "Stars", kTop, {0, -150}, {360, 90}).AddComponent<UI_Stars>();
  for (int s = 0; s < 3; ++s) {
    GameObject& star = Anchored(stars.gameObject(), "Star", kCenter, {float(s - 1) * 110, 0}, {84, 84});
    auto& picture = star.AddComponent<ui::Image>();
    picture.SetSprite("Star");
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    stars.starsAnim.emplace_back(&star.AddComponent<engine::Animator>(StarController()));
  }
  map.uiStars = &stars;

  GameObject& score = Anchored(content, "HighScore", kTop, {0, -260}, {kCardWidth - 80, 60});
  Label(Spanning(score, "Caption", {0, 0}, {0.5f, 1}, 0), "HIGH SCORE", kCaptionSize, ui::FontStyle::Regular, kTextDim,
        ui::TextAnchor::MiddleLeft);
  map.highScoreText = &Label(Spanning(score, "Value", {0.4f, 0}, {1, 1}, 0), "0 / 0", kBodySize - 4,
                             ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleRight);
  GameObject& track = Anchored(content, "ScoreBar", kTop, {0, -330}, {kCardWidth - 80, 22});
  Panel(track, WithAlpha(kPanelEdge, 0.3f), false);
  GameObject& fill = Stretched(Stretched(track, "FillArea"), "Fill");
  Panel(fill, kAccent, false);
  auto& slider = track.AddComponent<ui::Slider>();
  slider.SetInteractable(false);
  slider.SetFillRect(&RectOf(fill));
  slider.SetValue(0);
  map.scoreSlider = &slider;

  map.primeCreditText = &CardLine(content, "PrimeCredit", -370, "FIRST VICTORY", map.primeCreditContainer);
  map.starsCreditText = &CardLine(content, "StarsCredit", -440, "THREE STARS", map.starsCreditContainer);

  map.playButton = &Button(content, "PlayButton", kBottom, {0, 30}, {kCardWidth - 80, 150}, "PLAY", icon::kPlay,
                           WithAlpha(kAccent, 0.6f), SoundType::Confirm);
}

// A notice over the map: a shade that swallows touches (a touch on it closes the notice), a
// window with a title, a message and an OK button.
UI_WindowBlock& BuildNotice(GameObject& panel, const char* name, engine::Ref<ui::Text>* title,
                            engine::Ref<ui::Text>& text) {
  GameObject& root = Stretched(panel, name);
  auto& window = root.AddComponent<UI_WindowBlock>();
  GameObject& block = Stretched(root, "Block");
  block.AddComponent<ui::Image>().SetColor(kShade);
  window.blockButton = &block.AddComponent<UI_Touch>();
  block.SetActive(false);
  window.block = &block;
  GameObject& frame = Anchored(root, "Window", kCenter, {0, 0}, {kCardWidth - 40, 560});
  GameObject& content = Animated(frame, menu_anim::ButtonShow(), &window.windowAnim);
  Panel(content, WithAlpha(kPanel, 0.98f), true);
  PanelFrame(content, WithAlpha(kCredit, 0.5f));
  Icon(Anchored(content, "Icon", kTop, {0, -40}, {84, 84}), icon::kLock, kCredit);
  if (title)
    *title = &Label(Anchored(content, "Title", kTop, {0, -140}, {kCardWidth - 120, 80}), "", kHeadingSize - 8,
                    ui::FontStyle::Bold, kText);
  ui::Text& message = Label(Anchored(content, "Text", kTop, {0, -230}, {kCardWidth - 160, 150}), "", kBodySize - 6,
                            ui::FontStyle::Regular, kTextDim);
  message.SetHorizontalOverflow(ui::Text::HorizontalOverflow::Wrap);
  text = &message;
  window.closeButton = &Button(content, "OkButton", kBottom, {0, 36}, {420, 140}, "OK", icon::kCheck, kPanelRaised);
  return window;
}

void BuildMapPanel(GameObject& content, UI_MapMenu& map, const Content& catalog) {
  // The chart is a sheet of its own over the hangar (the camera rests while it is shown).
  auto& sheet = Stretched(content, "ChartSheet").AddComponent<ui::Image>();
  sheet.SetColor(WithAlpha(kSpaceDeep, 0.93f));
  sheet.SetRaycastTarget(false);
  GameObject& view = Spanning(content, "Map", {0, 0}, {1, 1}, 0);
  RectOf(view).SetOffsetMax({0, -kBarBottom});
  BuildChart(view, map, catalog);
  // Over the chart while it scrolls by itself.
  GameObject& block = Stretched(content, "MapBlock");
  auto& blockImage = block.AddComponent<ui::Image>();
  blockImage.SetColor(kClear);
  map.mapBlock = &blockImage;
  BuildCard(content, map);
  BuildExpeditionPanel(content, map);
  map.infoWindow = &BuildNotice(content, "InfoWindow", &map.infoTitleText, map.infoText);
  map.inDevWindow = &BuildNotice(content, "InDevWindow", nullptr, map.inDevText);
}

// --- customization ---

void BuildCustomizationPanel(GameObject& content, UI_MainMenu& menu) {
  Label(Anchored(content, "Title", kTop, {0, -kBarBottom - 30}, {1000, 110}), "HANGAR", kTitleSize - 20,
        ui::FontStyle::Bold, kAccent);
  Label(Anchored(content, "Subtitle", kTop, {0, -kBarBottom - 140}, {1000, 60}), "TURRET PAINTS", kCaptionSize,
        ui::FontStyle::Regular, kTextDim);
  // The middle stays clear: the hangar turret is on show behind the menu.
  GameObject& shop = Anchored(content, "Shop", kBottom, {0, 280}, {kCardWidth, 300});
  Panel(shop, kPanel, true);
  PanelFrame(shop, WithAlpha(kAccent, 0.35f));
  Icon(Anchored(shop, "Icon", kTop, {0, -34}, {84, 84}), icon::kPaint, kAccent);
  Label(Anchored(shop, "Empty", kTop, {0, -140}, {kCardWidth - 60, 70}), "NOTHING FOR SALE YET", kBodySize,
        ui::FontStyle::Bold, kText);
  Label(Anchored(shop, "Note", kTop, {0, -210}, {kCardWidth - 60, 60}), "New paints come with the shop.", kCaptionSize,
        ui::FontStyle::Regular, kTextDim);
  menu.customizationMapButton = &Button(content, "MapButton", kBottom, {0, 80}, {kCardWidth, 170}, "MISSIONS",
                                        icon::kMap, WithAlpha(kAccent, 0.6f), SoundType::Confirm);
}

}  // namespace

void BuildMenuScene(engine::Scene& scene, std::shared_ptr<const Content> content, bool visuals) {
  RegisterGamePictures();
  // The set, its perspective camera and the touch area that turns it, under the screens.
  const MenuStage stage = BuildMenuStage(scene, {.visuals = visuals});
  GameObject& canvas = MakeCanvas(scene, "Menu", 0);
  GameObject& safe = Stretched(canvas, "SafeArea");
  safe.AddComponent<UI_SafeArea>();

  // The components first, so the builders can wire into them; the panels under one object that
  // the main menu's single-instance rule takes down with it.
  GameObject& screens = Stretched(safe, "Panels");
  auto& launcher = canvas.AddComponent<GameMenu>();
  GameObject& mapPanel = Stretched(screens, "MapMenu");
  auto& map = mapPanel.AddComponent<UI_MapMenu>();
  launcher.uiMapMenu = &map;
  auto& menu = screens.AddComponent<UI_MainMenu>();
  menu.mapMenu = &map;
  menu.menuCamera = stage.menuCamera;

  BuildStartPanel(MenuPanel(screens, menu, UI_MainMenu::PanelName::Menu, "StartPanel"), menu, launcher);
  BuildMapPanel(MenuPanel(mapPanel, menu, UI_MainMenu::PanelName::Map, "MapPanel"), map, *content);
  launcher.uiExpeditionMenu = map.expeditionMenu;
  BuildCustomizationPanel(MenuPanel(screens, menu, UI_MainMenu::PanelName::Customization, "CustomizationPanel"), menu);
  BuildTopBar(safe, menu);
  // The pop-ups over the panels: the news (its button is on the start panel) and the settings.
  BuildNewsScreen(MakeCanvas(scene, "NewsCanvas", 5), NewsMessages(), launcher.newsButton);
  BuildSettingsScreen(scene);
}

void RegisterMenuScene(engine::Engine& engine, std::shared_ptr<const Content> content, bool visuals) {
  engine.RegisterScene(SceneReferences::MenuScene,
                       [content, visuals](engine::Scene& scene) { BuildMenuScene(scene, content, visuals); });
}

}  // namespace Korvel
