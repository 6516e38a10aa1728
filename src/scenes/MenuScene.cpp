#include "scenes/MenuScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/SceneReferences.h"
#include "core/content/Content.h"
#include "economy/PlayerSkin.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIResources.h"
#include "persistence/GameData.h"
#include "scenes/ConnectionNotice.h"
#include "scenes/EndScreens.h"
#include "scenes/ExpeditionPanel.h"
#include "scenes/MenuStage.h"
#include "scenes/NewsScreen.h"
#include "scenes/SettingsScreen.h"
#include "services/AudioPanel.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/MenuAnimations.h"
#include "ui/menus/UI_CorporationItem.h"
#include "ui/menus/UI_CustomizationShop.h"
#include "ui/menus/UI_Dashboard.h"
#include "ui/menus/UI_LevelLink.h"
#include "ui/menus/UI_LevelSelection.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/menus/UI_MenuFeedback.h"
#include "ui/style/Style.h"
#include "ui/toolkit/AudioTouch.h"
#include "ui/toolkit/UI_ImageAnim.h"
#include "ui/toolkit/UI_LightAnim.h"
#include "ui/toolkit/UI_MaskAnim.h"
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

// Icons only these screens use (Font Awesome).
constexpr uint32_t kIconInfo = 0xF05A;
constexpr uint32_t kIconPrevious = 0xF053;
constexpr uint32_t kIconNext = 0xF054;
constexpr uint32_t kIconUser = 0xF007;
constexpr uint32_t kIconPencil = 0xF040;

// Anchor points as shares of the parent, x from left to right and y from bottom to top. Positions
// given with them are offsets from that point with y upwards, so anything hung from kTop needs a
// negative y and anything standing on kBottom a positive one.
constexpr Vec2 kTop{0.5f, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1};
constexpr float kBarHeight = 130;                        // the top bar's chips
constexpr float kBarBottom = kMargin + kBarHeight + 30;  // where the panels' own content starts
constexpr float kCardWidth = 900;                        // fits the narrowest canvas (about 980 units)
constexpr float kCanvasMinWidth = 980;

// The chart: one marker every kMarkerStep units upwards from mission 1 at the bottom, each on the
// other side of the middle than the one before, at a swing that varies between kSwingLeast and
// all of kSwing (shares of the chart's width, so a landscape window spreads out). Neighbours are
// thus always a marker's width apart sideways, and the step only has to clear the marker two
// below on the same side (its stars included): a short landscape window still holds about five.
constexpr float kMarkerSize = 190;
// Two markers on the same side are two steps apart, 340 units. A marker takes 190 of them, which
// leaves 150 for the stars hanging under the upper one. A smaller step eats directly into that
// room.
constexpr float kMarkerStep = 170;
// The least swing puts a marker 0.6 * 0.22 = 0.132 of the width off the middle, so two neighbours
// are at least 0.264 of it apart. On a chart 980 units wide that is about 259 units, still more
// than the 190 of a marker. Lowering this or kSwing can make neighbours overlap, because the step
// alone does not separate them.
constexpr float kSwingLeast = 0.6f;
constexpr float kChartPadBottom = 700;  // mission 1 clears the detail card at the bottom
constexpr float kChartPadTop = 260;
// At full swing the markers stand at 0.28 and 0.72 of the chart's width.
constexpr float kSwing = 0.22f;

// Each sector's name on the chart, by mission; missions beyond the list are named by number.
const char* const kSectorNames[] = {"OUTER BELT",  "PALE MOON",   "GLASS FIELD", "STORM EDGE",
                                    "WHITE DRIFT", "FROST VEIL",  "EMBER GATE",  "THE FOUNDRY",
                                    "ACID REACH",  "SOLAR BRINK", "DEAD CENTRE", "LAST RUN"};

// An object with the animation controller and its "Content" child (what the controller shows and
// hides), filling `object`. Returns the content.
GameObject& Animated(GameObject& object, const menu_anim::Controller& controller, engine::Ref<engine::Animator>* anim) {
  // The animator sits on the outer object, which stays active, and what it switches is the child.
  // Callers must therefore put their visuals into the returned content: whatever is added to
  // `object` itself stays visible while the controller is closed.
  auto& animator = object.AddComponent<engine::Animator>(controller);
  // What a panel or card shows survives its parent panel being closed and opened again.
  animator.keepStateOnDisable = true;
  // Null is accepted for a caller that does not need the animator afterwards.
  if (anim) *anim = &animator;
  GameObject& content = Stretched(object, "Content");
  content.SetActive(false);  // the controller starts closed
  return content;
}

// A round button of the start panel's column: the icon in a ring, its caption under it.
UI_Touch& RoundButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, const std::string& caption,
                      uint32_t glyph) {
  // The root carries the disc, which is the surface a touch lands on. Ring, icon and caption are
  // children laid over it, and the caption hangs below the disc's lower edge, so buttons stacked
  // in a column need room for it between them.
  GameObject& go = Anchored(parent, name, anchor, position, {kTouchSize + 20, kTouchSize + 20});
  auto& disc = go.AddComponent<ui::Image>();
  disc.SetSprite("Circle");
  disc.SetPreserveAspect(true);
  disc.SetColor(kPanel);
  auto& ring = Stretched(go, "Ring").AddComponent<ui::Image>();
  ring.SetSprite("Ring");
  ring.SetPreserveAspect(true);
  ring.SetColor(WithAlpha(kAccent, 0.7f));
  // The ring covers the whole disc and would otherwise catch the touch meant for it.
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
  ui::Text& text = Label(value, "0", kBodySize, ui::FontStyle::Bold, color, ui::TextAnchor::MiddleLeft);
  // Six figures and more (a long career's credits) shrink into the chip instead of running past
  // it, down to a size that holds the most a record can (2,147,483,647).
  text.SetBestFit(true, kCaptionSize - 18, kBodySize);
  return text;
}

// The panels' open and close sounds, played as the panel's controller starts to open or close.
void PanelSounds(engine::Animator& anim, GameObject& panel) {
  auto& audio = panel.AddComponent<AudioPanel>();
  // The handler is matched by the controller's state names, so renaming "Opening" or "Closing"
  // there silences the panel without an error. Other states play nothing. Animator and audio
  // component sit on the same panel object, so the captured reference lasts as long as the event
  // that uses it.
  anim.stateEntered.Subscribe(&audio, [&audio](const std::string& state) {
    if (state == "Opening") audio.AudioOpenPanel();
    if (state == "Closing") audio.AudioClosePanel();
  });
}

// A full-screen panel switched by the main menu. Returns its content.
GameObject& MenuPanel(GameObject& screen, UI_MainMenu& menu, UI_MainMenu::PanelName name, const char* objectName) {
  // The entry is filled in completely before it is stored, because the list takes a copy: the
  // animator reference has to be in it by then, and a later change to the local entry would not
  // reach the menu.
  GameObject& panel = Stretched(screen, objectName);
  UI_MainMenu::Panel entry;
  entry.panelName = name;
  entry.HasInstantOpen = true;
  GameObject& content = Animated(panel, menu_anim::PanelSwitch(), &entry.Anim);
  PanelSounds(*entry.Anim, panel);
  // Both lists grow together here, so the same index means the same panel in either of them.
  // Adding a panel to just one would shift the pairs after it.
  menu.panels.push_back(entry);
  menu.panelContainers.emplace_back(&panel);
  return content;
}

// --- top bar ---

void BuildTopBar(GameObject& safe, UI_MainMenu& menu) {
  // A strip across the full width, held by its offsets from the top edge: it begins kMargin below
  // the edge and ends kBarHeight further down, whatever the height of the window.
  GameObject& bar = Spanning(safe, "TopBar", {0, 1}, {1, 1}, 0);
  RectOf(bar).SetOffsetMin({kMargin, -kMargin - kBarHeight});
  RectOf(bar).SetOffsetMax({-kMargin, -kMargin});

  GameObject& back = Anchored(bar, "BackButton", {0, 0.5f}, {0, 0}, {kTouchSize, kTouchSize});
  // The panel, the icon and the touch go on the animated content and not on the outer object, so
  // while the back button is hidden there is nothing left that could be pressed.
  GameObject& backContent = Animated(back, menu_anim::ButtonShow(), &menu.backButtonAnim);
  Panel(backContent, kPanelRaised, true);
  PanelFrame(backContent, WithAlpha(kAccent, 0.5f));
  Icon(Anchored(backContent, "Icon", kCenter, {0, 0}, {70, 70}), icon::kArrowLeft, kText);
  menu.backButton = &Touchable(backContent, SoundType::Medium);

  menu.playerCreditText = &Chip(bar, "Credits", {kTouchSize + kGap, 0}, 300, icon::kDiamond, kCredit);
  // Laid out by hand from the chip before it: that one starts after the back button and a gap and
  // is 300 wide, then 20 units of space follow. A change to the width of the credits chip has to
  // be repeated in this sum.
  menu.fuelUnitText = &Chip(bar, "FuelUnits", {kTouchSize + kGap + 300 + 20, 0}, 190, icon::kFuel, kAccent);

  // The corporation corner: its emblem and the player's points with it, one corporation at a time.
  GameObject& corner = Anchored(bar, "Corporation", {1, 0.5f}, {0, 0}, {200, kBarHeight});
  auto& group = corner.AddComponent<ui::CanvasGroup>();
  // Invisible at first, and not in the way of touches either, until the menu has a corporation to
  // show.
  group.SetAlpha(0);
  group.SetBlocksRaycasts(false);
  menu.corporationGroup = &group;
  Panel(corner, kPanel, false);
  GameObject& underline = Spanning(corner, "Points", {0, 0}, {1, 0}, 0);
  // The offsets 10 and 18 above the lower edge leave a bar 8 units high, inset by 20 at both
  // sides. Its image is handed to the menu as the picture for the points.
  RectOf(underline).SetOffsetMin({20, 10});
  RectOf(underline).SetOffsetMax({-20, 18});
  menu.corporationPointImage = &Panel(underline, kAccent, false);
  menu.corporationImage = &Icon(Anchored(corner, "Emblem", {0, 0.5f}, {22, 4}, {76, 76}), icon::kGlobe, kAccent);
  GameObject& points = Spanning(corner, "Value", {0, 0}, {1, 1}, 0);
  // Starts right of the emblem, which takes 76 units from 22 onwards and ends at 98.
  RectOf(points).SetOffsetMin({104, 0});
  RectOf(points).SetOffsetMax({-16, 0});
  menu.corporationPointsText =
      &Label(points, "0", kBodySize, ui::FontStyle::Bold, kAccent, ui::TextAnchor::MiddleCenter);
}

// --- start panel ---

void BuildStartPanel(GameObject& content, UI_MainMenu& menu, GameMenu& launcher, UI_CustomizationShop& shop) {
  // The title and the lines under it are placed from kBarBottom down, so they follow when the top
  // bar's height or the margin changes.
  Label(Anchored(content, "Title", kTop, {0, -kBarBottom - 40}, {1000, 170}), "KORVEL", kTitleSize + 30,
        ui::FontStyle::Bold, kAccent);
  Label(Anchored(content, "Subtitle", kTop, {0, -kBarBottom - 200}, {1000, 60}), "GUNNERY COMMAND", kCaptionSize,
        ui::FontStyle::Regular, kTextDim);
  // When the player's progress cannot be kept, the menu says so (the reason, with the file's
  // path, is in the log and on stderr).
  if (const std::string& problem = GameData::ProgressProblem(); !problem.empty()) {
    GameObject& notice = Anchored(content, "ProgressNotice", kTop, {0, -kBarBottom - 290}, {kCardWidth, 110});
    Panel(notice, WithAlpha(kDanger, 0.18f), false);
    // Only the text before the first colon is shown, so a problem worded "reason: path" appears as
    // "reason". Without a colon the search gives npos and substr returns the whole message.
    Label(Stretched(notice, "ProgressNoticeText"), problem.substr(0, problem.find(':')), kCaptionSize,
          ui::FontStyle::Bold, kDanger);
  }

  // The button column on the left; the middle stays clear for the ship on show.
  GameObject& column = Spanning(content, "LeftButtons", {0, 0}, {0, 1}, 0);
  // Full height and exactly as wide as a round button (kTouchSize + 20), so buttons anchored to
  // the column's middle line up with kMargin on the left.
  RectOf(column).SetOffsetMin({kMargin, 0});
  RectOf(column).SetOffsetMax({kMargin + kTouchSize + 20, 0});
  // The three buttons share one animated content and therefore come and go together. They stand
  // 260 units apart around the middle, which leaves room for the caption hanging under each.
  GameObject& buttons = Animated(column, menu_anim::ButtonColumn(), &menu.leftButtonsAnim);
  menu.customizationButton = &RoundButton(buttons, "HangarButton", {0.5f, 0.5f}, {0, 260}, "HANGAR", icon::kWrench);
  launcher.newsButton = &RoundButton(buttons, "NewsButton", {0.5f, 0.5f}, {0, 0}, "NEWS", icon::kNews);
  launcher.optionButton = &RoundButton(buttons, "OptionButton", {0.5f, 0.5f}, {0, -260}, "OPTIONS", icon::kCog);
  menu.customizationShortcutButton =
      &RoundButton(content, "PaintsButton", {1, 0.5f}, {-kMargin, 0}, "PAINTS", icon::kPaint);
  // Lit while a paint not yet bought is affordable, and until the shop has been opened once.
  GameObject& paints = menu.customizationShortcutButton->gameObject();
  // The animator goes on the button and the ring it lights on a child called "Light" that starts
  // inactive. The other places in these screens that use the Lit controller are built the same
  // way, so keep the name and the inactive start when changing this one.
  shop.shopButtonAnim = &paints.AddComponent<engine::Animator>(menu_anim::Lit("Highlight"));
  auto& highlight = Stretched(paints, "Light").AddComponent<ui::Image>();
  highlight.SetSprite("Ring");
  highlight.SetPreserveAspect(true);
  highlight.SetColor(kGold);
  // Lies over the button, so it has to let touches through.
  highlight.SetRaycastTarget(false);
  highlight.gameObject().SetActive(false);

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
  // `mission` counts from 0 and the list holds twelve names: 0 gives "OUTER BELT", 11 gives "LAST
  // RUN", and 12 is the first to be named by number, as "SECTOR 13".
  return mission < std::size(kSectorNames) ? kSectorNames[mission] : "SECTOR " + std::to_string(mission + 1);
}

// The marker of mission `index` on the chart.
UI_LevelSelection& BuildMarker(GameObject& chart, UI_MapMenu& map, const LevelData& level, size_t index, float x,
                               float y) {
  // The anchor's x is a share of the chart's width while y is in units from its bottom, so a wider
  // window spreads the markers sideways without changing their spacing upwards.
  GameObject& marker = Anchored(chart, "Mission", {x, 0}, {0, y}, {kMarkerSize, kMarkerSize});
  // With the pivot in the middle, x and y name the centre of the marker. The links join these same
  // rectangles, and their gap is reckoned from half a marker's size.
  RectOf(marker).SetPivot(kCenter);
  auto& selection = marker.AddComponent<UI_LevelSelection>();
  selection.mapMenu = &map;
  selection.starFill = ui::UIResources::Get().FindSprite("Star");
  selection.starEmpty = ui::UIResources::Get().FindSprite("StarOutline");

  auto& platform = marker.AddComponent<ui::Image>();
  platform.SetSprite("Circle");
  platform.SetPreserveAspect(true);
  platform.SetColor(kPanelRaised);
  // Two components share the marker and are stored separately: the UI_Touch that Touchable returns
  // is what gets pressed, while the Button with the disc as its target graphic is kept as
  // levelAnimatedButton.
  auto& button = marker.AddComponent<ui::Button>();
  button.SetTargetGraphic(&platform);
  selection.levelAnimatedButton = &button;
  selection.levelButton = &Touchable(marker, SoundType::Small);
  auto& ring = Stretched(marker, "Ring").AddComponent<ui::Image>();
  ring.SetSprite("Ring");
  ring.SetPreserveAspect(true);
  ring.SetColor(WithAlpha(kAccent, 0.8f));
  ring.SetRaycastTarget(false);

  // The level's icon and number, the lock and the stars-needed sign fill the same area of the
  // marker, and each is reachable through its own reference so that the selection can switch
  // between them. Only the stars-needed sign is switched off during building.
  GameObject& open = Stretched(marker, "Level");
  selection.levelContainer = &open;
  selection.levelIcon = &Icon(Anchored(open, "Icon", kCenter, {0, 34}, {70, 70}), icon::kCrosshairs, kAccent);
  selection.levelText = &Label(Anchored(open, "Number", kCenter, {0, -38}, {kMarkerSize, 70}), "", kHeadingSize - 8,
                               ui::FontStyle::Bold, kText);

  GameObject& stars = Anchored(marker, "Stars", kBottom, {0, -62}, {210, 60});
  selection.starsContainer = &stars;
  // Offsets of -66, 0 and 66, with the outer two 8 units higher than the middle one, so the row
  // bends along the round lower edge of the marker. They are stored from left to right.
  for (int s = 0; s < 3; ++s) {
    auto& star =
        Anchored(stars, "Star", kCenter, {float(s - 1) * 66, s == 1 ? 0.0f : 8.0f}, {56, 56}).AddComponent<ui::Image>();
    // Starts as the outline. The filled and the empty sprite are both kept on the selection, which
    // can then swap them star by star.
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
  // Only the first condition's count is shown, even where a mission has several. A mission without
  // conditions gets 0 here, since front() on an empty list would be undefined.
  const int needed = level.unlockLevelDatas.empty() ? 0 : level.unlockLevelDatas.front().stars;
  Label(Anchored(waits, "Count", kCenter, {0, -50}, {kMarkerSize, 50}), std::to_string(needed), kCaptionSize,
        ui::FontStyle::Bold, kGold);
  waits.SetActive(false);
  selection.starImage = &waits;

  // The sector's name beside the marker, on the side away from the chart's middle.
  const bool right = x <= 0.5f;
  // A marker at x = 0.28 gets its name starting 24 units past its right edge, one at 0.72 ends it
  // 24 units before its left edge. On a chart 980 wide, the first has its centre near 274, so the
  // 340 units of the name run from about 393 to 733 and fit.
  GameObject& name = Anchored(marker, "Name", {right ? 1.0f : 0.0f, 0.5f}, {right ? 24.0f : -24.0f, 0}, {340, 60});
  // The pivot lies on the edge that faces the marker, so the 24 units are the true distance
  // between the two, and the text alignment below keeps short names at that edge.
  RectOf(name).SetPivot({right ? 0.0f : 1.0f, 0.5f});
  Label(name, SectorName(index), kCaptionSize, ui::FontStyle::Bold, kTextDim,
        right ? ui::TextAnchor::MiddleLeft : ui::TextAnchor::MiddleRight);
  return selection;
}

// Makes a link without placing it: the bar has a height but no length, and its two ends are filled
// in by the caller. It is also passed to BuildExpeditionPlaces, so links made there look the same
// as those between missions.
UI_LevelLink& BuildLink(GameObject& chart) {
  GameObject& go = chart.scene().CreateGameObject("Link", &chart.transform());
  auto& rect = go.AddComponent<ui::RectTransform>();
  // Both anchors sit in the chart's lower left corner, so the rectangle does not stretch with the
  // chart and its position is measured from that one point.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetSizeDelta({0, 14});
  auto& link = go.AddComponent<UI_LevelLink>();
  link.linkImage = &Panel(go, WithAlpha(kTextDim, 0.25f), false);
  // Spans the link's length, whatever that becomes, and is 30 units high against the bar's 14, so
  // the glow reaches 8 units beyond the bar above and below.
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
  // Half a marker and 8 units more, 103 in all, so that a line between two marker centres can stop
  // just short of the discs.
  link.gap = kMarkerSize * 0.5f + 8;
  return link;
}

// Works in the order things are to be drawn: background and grid, then links, then markers, the
// expedition places and at last the ring of the current mission. Links need markers that do not
// exist yet at that point, so they are made in one pass and joined in a second.
void BuildChart(GameObject& view, UI_MapMenu& map, const Content& content) {
  GameObject& viewport = Stretched(view, "Viewport");
  // Cuts off the parts of the chart that have been scrolled out of the view.
  viewport.AddComponent<ui::RectMask>();
  const size_t missions = content.levelDatas.size();
  // The steps lie between the missions, so there is one fewer than there are missions: twelve give
  // 700 + 260 + 11 * 170 = 2830 units. The test for zero matters because the count is unsigned,
  // and 0 - 1 would wrap to an enormous height.
  const float height = kChartPadBottom + kChartPadTop + float(missions ? missions - 1 : 0) * kMarkerStep;
  GameObject& chart = Spanning(viewport, "Chart", {0, 0}, {1, 0}, 0);
  // Standing on its lower edge, the chart grows upwards with the number of missions, and y
  // positions counted from the bottom stay right.
  RectOf(chart).SetPivot({0.5f, 0});
  RectOf(chart).SetSizeDelta({0, height});
  auto& scroll = view.AddComponent<ui::ScrollRect>();
  scroll.content = &RectOf(chart);
  scroll.viewport = &RectOf(viewport);
  scroll.horizontal = false;
  scroll.movementType = ui::ScrollRect::MovementType::Clamped;
  map.scrollRect = &scroll;
  map.content = &RectOf(chart);
  // Runs from 0.2 at the start up to 1 halfway and back to 0.2 at the end.
  map.scrollCurve = engine::KeyedCurve({{0, 0.2f, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.2f, 0, 0}});

  // The chart's background: a faint grid, and the touch that closes the card.
  GameObject& sea = Stretched(chart, "Background");
  // The image is fully transparent and is there to give the touch a surface. As it is made before
  // the markers, it lies under them and a touch on a marker does not end up here.
  sea.AddComponent<ui::Image>().SetColor(kClear);
  map.BGTouch = &sea.AddComponent<UI_Touch>();
  // The lines start at the chart's bottom and not at mission 1, and the last stays below the top:
  // a height of 2830 gives 17 lines, from 0 to 2720.
  for (float y = 0; y < height; y += kMarkerStep) {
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
    // Remembers the ends as indices, since the markers they refer to are built only after the
    // links.
    UI_LevelLink* link;
    int from, to;
  };
  std::vector<PendingLink> links;
  // One link for each unlock condition, leading to the mission that has it: two conditions make
  // two links into the same marker, and a mission without conditions gets none.
  for (size_t i = 0; i < missions; ++i)
    for (const UnlockLevelData& condition : content.levelDatas[i]->unlockLevelDatas) {
      UI_LevelLink& link = BuildLink(chart);
      map.missionLinks.emplace_back(&link);
      // A mission condition's levelId is used as an index into the mission list. Other kinds of
      // condition have no marker on this chart to start from and are recorded as -1.
      links.push_back({&link, condition.levelType == LevelType::Mission ? condition.levelId : -1, int(i)});
    }

  std::vector<UI_LevelSelection*> markers;
  for (size_t i = 0; i < missions; ++i) {
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    // The sine varies the swing without any randomness, so the chart looks the same each time.
    // Mission index 0 gives 0.6 + 0.4 * sin(0.4), about 0.756, and stands at x = 0.666 on the
    // right. Index 1 comes out very near full swing and stands at x = 0.28 on the left.
    const float swing = kSwingLeast + (1 - kSwingLeast) * std::fabs(std::sin(float(i) * 1.15f + 0.4f));
    const float x = 0.5f + side * kSwing * swing;
    const float y = kChartPadBottom + float(i) * kMarkerStep;
    UI_LevelSelection& marker = BuildMarker(chart, map, *content.levelDatas[i], i, x, y);
    markers.push_back(&marker);
    // Indices count from 0 inside the program, the label the player sees counts from 1. Markers
    // are added in mission order, which the link ends resolved below depend on.
    map.missionSelections.push_back({&marker, std::to_string(i + 1)});
  }
  // An end that is -1 or beyond the list leaves `from` unset, so a condition naming an absent
  // mission does not read past the markers. `to` needs no such test: it is the loop index of a
  // mission, and each mission has had its marker made.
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
  // Made after the markers, the ring lies over them. Without this it would take the touches of the
  // marker it surrounds.
  ring.SetRaycastTarget(false);
  pulse.AddComponent<engine::Animator>(menu_anim::Pulse());
  map.levelAnim = &pulse;
}

// A line of the card: a caption on the left, a credit value on the right.
ui::Text& CardLine(GameObject& card, const char* name, float y, const char* caption,
                   engine::Ref<GameObject>& container) {
  // The line itself is handed back through `container` and the value text as the result, so the
  // map menu can hide caption, icon and amount in one go and still set the amount.
  GameObject& line = Anchored(card, name, kTop, {0, y}, {kCardWidth - 80, 70});
  container = &line;
  Label(Spanning(line, "Caption", {0, 0}, {0.6f, 1}, 0), caption, kCaptionSize, ui::FontStyle::Regular, kTextDim,
        ui::TextAnchor::MiddleLeft);
  Icon(Anchored(line, "Credit", {1, 0.5f}, {0, 0}, {50, 50}), icon::kDiamond, kCredit);
  GameObject& value = Spanning(line, "Value", {0.4f, 0}, {1, 1}, 0);
  // Ends the amount 66 units before the right edge: 50 for the credit icon and 16 of space.
  RectOf(value).SetOffsetMax({-66, 0});
  return Label(value, "+ 0", kBodySize, ui::FontStyle::Bold, kCredit, ui::TextAnchor::MiddleRight);
}

void BuildCard(GameObject& panel, UI_MapMenu& map) {
  // Standing 30 units above the panel's bottom, the card reaches up to 670. With the chart
  // scrolled fully down, mission 1 has its centre at kChartPadBottom, 700, so the two values have
  // to be changed together.
  constexpr float kHeight = 640;
  GameObject& card = Anchored(panel, "LevelCard", kBottom, {0, 30}, {kCardWidth, kHeight});
  GameObject& content = Animated(card, menu_anim::ButtonShow(), &map.levelSelectAnim);
  Panel(content, WithAlpha(kPanel, 0.97f), true);  // touches on the card stay on it
  PanelFrame(content, WithAlpha(kAccent, 0.45f));

  map.missionIcon = &Icon(Anchored(content, "Icon", kTopLeft, {40, -36}, {96, 96}), icon::kCrosshairs, kAccent);
  map.levelTitleText = &Label(Anchored(content, "Title", kTopLeft, {160, -36}, {520, 96}), "MISSION", kHeadingSize,
                              ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleLeft);
  // The empty caption leaves a button with just the icon.
  map.closeButton = &Button(content, "CloseButton", kTopRight, {-24, -24}, {kTouchSize - 20, kTouchSize - 20}, "",
                            icon::kClose, kPanelRaised);

  // The star animators are added from left to right, at -110, 0 and 110, so the first in the list
  // is the leftmost star.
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
  // The fill sits in an area as large as the track, so that a full slider covers the track from
  // end to end.
  GameObject& fill = Stretched(Stretched(track, "FillArea"), "Fill");
  Panel(fill, kAccent, false);
  auto& slider = track.AddComponent<ui::Slider>();
  // The slider only displays the score, so the player must not be able to drag it.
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
                            engine::Ref<ui::Text>& text, uint32_t glyph = icon::kLock, Vec4 color = kCredit) {
  // The root fills the panel but has no picture of its own, and the shade starts inactive, so a
  // closed notice leaves the panel behind it usable. Build a notice after whatever it is to cover,
  // because its place among the siblings decides what the shade lies over.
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
  PanelFrame(content, WithAlpha(color, 0.5f));
  Icon(Anchored(content, "Icon", kTop, {0, -40}, {84, 84}), glyph, color);
  // A notice with a fixed subject passes no title, and then none is created. The in-development
  // notice is built this way and fills in its message alone.
  if (title)
    *title = &Label(Anchored(content, "Title", kTop, {0, -140}, {kCardWidth - 120, 80}), "", kHeadingSize - 8,
                    ui::FontStyle::Bold, kText);
  ui::Text& message = Label(Anchored(content, "Text", kTop, {0, -230}, {kCardWidth - 160, 150}), "", kBodySize - 6,
                            ui::FontStyle::Regular, kTextDim);
  // Messages break into lines inside the 740 units of the text box and do not run out of the
  // window.
  message.SetHorizontalOverflow(ui::Text::HorizontalOverflow::Wrap);
  text = &message;
  window.closeButton = &Button(content, "OkButton", kBottom, {0, 36}, {420, 140}, "OK", icon::kCheck, kPanelRaised);
  return window;
}

// The calls run from back to front: sheet, chart, the block over the chart, the card, the
// expedition panel and the two notices. The block therefore covers the chart but not the card, and
// a notice lies over all of them.
void BuildMapPanel(GameObject& content, UI_MapMenu& map, const Content& catalog) {
  // The chart is a sheet of its own over the hangar (the camera rests while it is shown).
  auto& sheet = Stretched(content, "ChartSheet").AddComponent<ui::Image>();
  sheet.SetColor(WithAlpha(kSpaceDeep, 0.93f));
  sheet.SetRaycastTarget(false);
  GameObject& view = Spanning(content, "Map", {0, 0}, {1, 1}, 0);
  // Ends the map below the top bar, so markers do not scroll under its chips.
  RectOf(view).SetOffsetMax({0, -kBarBottom});
  BuildChart(view, map, catalog);
  // Over the chart while it scrolls by itself.
  GameObject& block = Stretched(content, "MapBlock");
  auto& blockImage = block.AddComponent<ui::Image>();
  // Transparent, but it still takes touches, which is its purpose. It has to be switched off for
  // the chart to be usable, and the map menu holds it for that.
  blockImage.SetColor(kClear);
  map.mapBlock = &blockImage;
  BuildCard(content, map);
  BuildExpeditionPanel(content, map);
  map.infoWindow = &BuildNotice(content, "InfoWindow", &map.infoTitleText, map.infoText);
  map.inDevWindow = &BuildNotice(content, "InDevWindow", nullptr, map.inDevText);
}

// --- customization ---

// A thin gauge on a dark track, shown by a slider nobody drags.
ui::Slider& Bar(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 color) {
  // Built like the score bar of the mission card: the colour belongs to the fill, and the slider
  // on the track sizes that fill by its value. It starts empty.
  GameObject& track = Anchored(parent, name, anchor, position, size);
  Panel(track, WithAlpha(kPanelEdge, 0.3f), false);
  GameObject& fill = Stretched(Stretched(track, "FillArea"), "Fill");
  Panel(fill, color, false);
  auto& slider = track.AddComponent<ui::Slider>();
  slider.SetInteractable(false);
  slider.SetFillRect(&RectOf(fill));
  slider.SetValue(0);
  return slider;
}

// A previous / next pair at the two sides of `parent`, with the buttons that grey out at the ends.
void Arrows(GameObject& parent, UI_ItemSelection& selection, float y, float size) {
  // The first pass makes the previous button on the left, the second the next button on the right.
  // `y` is measured from the parent's top and is normally negative. Each button is stored twice,
  // as the UI_Touch that is pressed and as the ui::Button that can be greyed out.
  for (bool next : {false, true}) {
    GameObject& go = Anchored(parent, next ? "NextButton" : "PreviousButton", {next ? 1.0f : 0.0f, 1},
                              {next ? -24.0f : 24.0f, y}, {size, size});
    auto& disc = Panel(go, kPanelRaised, true);
    auto& button = go.AddComponent<ui::Button>();
    button.SetTargetGraphic(&disc);
    Icon(Anchored(go, "Icon", kCenter, {0, 0}, {size * 0.45f, size * 0.45f}), next ? kIconNext : kIconPrevious, kText);
    (next ? selection.nextButton : selection.previousButton) = &Touchable(go, SoundType::Small);
    (next ? selection.nextButtonUI : selection.previousButtonUI) = &button;
  }
}

// A price button: an icon and the price beside it.
UI_Touch& PriceButton(GameObject& row, const char* name, uint32_t glyph, Vec4 iconColor, engine::Ref<ui::Text>& price) {
  // Built at the middle of the row because the row's layout group sets the real position. The
  // price text comes back through `price`, so the shop can change both its number and its colour.
  GameObject& go = Anchored(row, name, kCenter, {0, 0}, {400, 150});
  Panel(go, WithAlpha(kAccent, 0.45f), true);
  PanelFrame(go, WithAlpha(kText, 0.25f));
  Icon(Anchored(go, "Icon", {0, 0.5f}, {40, 0}, {64, 64}), glyph, iconColor);
  GameObject& value = Spanning(go, "Price", {0, 0}, {1, 1}, 0);
  RectOf(value).SetOffsetMin({120, 0});
  RectOf(value).SetOffsetMax({-30, 0});
  price = &Label(value, "0", kBodySize, ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleCenter);
  return Touchable(go, SoundType::Confirm);
}

// The card is inset (980 - 900) / 2 = 40 units from the right, which centres it on the narrowest
// canvas and leaves it at the right on wider ones. Its lower edge at 265 clears the missions
// button, whose top is at 80 + 170 = 250. Raising that button means raising the card as well.
void BuildCustomizationPanel(GameObject& content, UI_MainMenu& menu, UI_CustomizationShop& shop) {
  Label(Anchored(content, "Title", kTop, {0, -kBarBottom - 20}, {1000, 110}), "HANGAR", kTitleSize - 20,
        ui::FontStyle::Bold, kAccent);
  Label(Anchored(content, "Subtitle", kTop, {0, -kBarBottom - 120}, {1000, 60}), "TURRET PAINTS", kCaptionSize,
        ui::FontStyle::Regular, kTextDim);

  // The middle stays clear: the hangar turret wears what is shown. The shop's card below it
  // pops in when the shop opens; between the missions button and the subtitle it fits a
  // 1280 x 720 window too.
  constexpr float kShopHeight = 425;
  // On the right: a phone's width is filled either way, and a landscape window keeps the turret in
  // view beside it.
  GameObject& card =
      Anchored(content, "Shop", {1, 0}, {-(kCanvasMinWidth - kCardWidth) / 2, 265}, {kCardWidth, kShopHeight});
  GameObject& shopContent = Animated(card, menu_anim::ButtonShow(), &shop.turretSkinPanelAnim);
  Panel(shopContent, kPanel, true);
  PanelFrame(shopContent, WithAlpha(kAccent, 0.35f));

  Arrows(shopContent, shop.turretSkinSelection, -20, kTouchSize);
  shop.corporationImage = &Icon(Anchored(shopContent, "Corporation", kTop, {0, -26}, {64, 64}), icon::kGlobe, kAccent);
  // The width leaves out two arrow buttons and 80 units of space, so a long title does not run
  // under the arrows.
  shop.titleText = &Label(Anchored(shopContent, "Title", kTop, {0, -88}, {kCardWidth - 2 * kTouchSize - 80, 80}), "",
                          kHeadingSize - 12, ui::FontStyle::Bold, kText);
  GameObject& info = Anchored(shopContent, "InfoButton", kTop, {0, -170}, {300, 64});
  Icon(Anchored(info, "Icon", {0, 0.5f}, {30, 0}, {50, 50}), kIconInfo, kTextDim);
  // The leading spaces push the caption away from the icon on its left.
  Label(Spanning(info, "Caption", {0, 0}, {1, 1}, 0), "   DETAILS", kCaptionSize, ui::FontStyle::Regular, kTextDim);
  // The icon and the caption cover only parts of the button. The clear image makes the whole 300 x
  // 64 area touchable.
  info.AddComponent<ui::Image>().SetColor(kClear);
  shop.infoButton = &Touchable(info, SoundType::Small);

  // What can be done with the skin shown: nothing (worn), equip it (owned) or buy it.
  GameObject& state = Anchored(shopContent, "State", kBottom, {0, 26}, {kCardWidth - 80, 150});
  // The worn text, the equip button and the prices are stacked in the same strip, so showing two
  // of them together would print one over the other. They are built active, and the shop receives
  // a reference to each so that it can choose.
  shop.turretSkinInfoText =
      &Label(Stretched(state, "Equipped"), "[EQUIPPED]", kBodySize, ui::FontStyle::Bold, kSuccess);
  UI_Touch& equip = Button(state, "EquipButton", kCenter, {0, 0}, {520, 150}, "EQUIP", icon::kCheck,
                           WithAlpha(kSuccess, 0.45f), SoundType::Confirm);
  shop.equipButton = &equip;
  GameObject& prices = Stretched(state, "Prices");
  // Places the two price buttons side by side around the middle.
  auto& row = prices.AddComponent<ui::HorizontalLayoutGroup>();
  row.SetSpacing(kGap);
  row.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  shop.priceContainer = &prices;
  shop.creditsBuyButton = &PriceButton(prices, "CreditsBuyButton", icon::kDiamond, kCredit, shop.creditsPriceText);
  shop.consumableBuyButton =
      &PriceButton(prices, "ConsumableBuyButton", icon::kFuel, kAccent, shop.consumablePriceText);
  shop.priceCanPurchaseColor = kText;
  shop.priceCannotPurchaseColor = kDanger;

  shop.infoWindow =
      &BuildNotice(content, "InfoWindow", &shop.infoTitleText, shop.infoDescriptionText, icon::kPaint, kAccent);
  menu.customizationMapButton = &Button(content, "MapButton", kBottom, {0, 80}, {kCardWidth, 170}, "MISSIONS",
                                        icon::kMap, WithAlpha(kAccent, 0.6f), SoundType::Confirm);
}

// --- the notice banner ---

// A wipe with a light that sweeps across once the wipe is done: `part` holds a clipping "Mask"
// with the "Content" the visuals go into, and the light on top of them. Returns the content.
GameObject& Swept(GameObject& part, UI_LightAnim& light, float width, Vec4 color) {
  // The mask is what grows during the wipe, and the content inside keeps its own rectangle. That
  // is why the wipe needs three references: the part for the full size, the mask to change and the
  // content to hold steady.
  GameObject& mask = Stretched(part, "Mask");
  mask.AddComponent<ui::RectMask>();
  GameObject& content = Stretched(mask, "Content");
  auto& wipe = part.AddComponent<UI_MaskAnim>();
  wipe.refSizeTransform = &RectOf(part);
  wipe.maskTransform = &RectOf(mask);
  wipe.contentTransform = &RectOf(content);
  wipe.duration = 0.4f;
  GameObject& glow = Anchored(content, "Light", {0, 0.5f}, {-160, 0}, {160, 0});
  // Replaces the anchors set a line above, so the light stretches over the full height of the
  // part. The size of 160 x 0 then means 160 wide and no taller than the parent.
  RectOf(glow).SetAnchors({0, 0}, {0, 1});
  RectOf(glow).SetSizeDelta({160, 0});
  auto& image = glow.AddComponent<ui::Image>();
  image.SetSprite("Glow");
  image.SetColor(WithAlpha(color, 0.55f));
  image.SetRaycastTarget(false);
  auto& slide = part.AddComponent<UI_ImageAnim>();
  slide.image = &image;
  // Far enough to cross the part and leave it again. At a width of 900 the light moves 1220 units,
  // from -160 to 1060, so it starts and ends outside the mask and cannot be seen resting at either
  // side.
  slide.moveOffset = {width + 320, 0};
  slide.duration = 0.7f;
  light.maskAnim = &wipe;
  light.imageAnim = &slide;
  // Chains the two halves: the slide starts when the wipe reports that it is done, so only the
  // wipe has to be started from outside. Both components are on `part`, which keeps the captured
  // reference valid.
  wipe.animCompleteEvent.Subscribe(&slide, [&slide] { slide.StartAnim(); });
  return content;
}

void BuildFeedbackBanner(GameObject& safe) {
  // The root gets 150 units more than the banner for the amount below it: that starts 16 under the
  // banner and is 120 high, ending at 316 of the 330.
  constexpr float kWidth = kCardWidth, kHeight = 180;
  GameObject& root = Anchored(safe, "Feedback", kTop, {0, -kBarBottom - 10}, {kWidth, kHeight + 150});
  auto& feedback = root.AddComponent<UI_MenuFeedback>();
  feedback.positiveColor = kSuccess;
  feedback.negativeColor = kDanger;

  GameObject& banner = Anchored(root, "Banner", kTop, {0, 0}, {kWidth, kHeight});
  auto& group = banner.AddComponent<ui::CanvasGroup>();
  // Hidden until there is a message. The group never blocks touches as built here, so the banner
  // does not stand between the player and the panel under it.
  group.SetAlpha(0);
  group.SetBlocksRaycasts(false);
  feedback.feedbackGroup = &group;
  auto& sweep = banner.AddComponent<UI_LightAnim>();
  feedback.feedbackAnim = &sweep;
  GameObject& content = Swept(banner, sweep, kWidth, kAccent);
  Panel(content, WithAlpha(kPanelRaised, 0.96f), false).transform().SetSiblingIndex(0);
  PanelFrame(content, WithAlpha(kAccent, 0.6f)).transform().SetSiblingIndex(1);
  GameObject& text = Spanning(content, "Text", {0, 0}, {1, 1}, 0);
  RectOf(text).SetOffsetMin({30, 10});
  RectOf(text).SetOffsetMax({-30, -10});
  feedback.feedbackText = &Label(text, "", kBodySize, ui::FontStyle::Bold, kText);
  // The line under the banner that glows while a message is up.
  GameObject& line = Spanning(banner, "LightLine", {0, 0}, {1, 0}, 0);
  RectOf(line).SetOffsetMin({40, -4});
  RectOf(line).SetOffsetMax({-40, 4});
  feedback.feedbackLightAnim = &line.AddComponent<engine::Animator>(menu_anim::Lit("Fade"));
  Panel(Stretched(line, "Light"), kAccent, false).gameObject().SetActive(false);

  // The amount under it, on a backdrop of its own: whatever panel is behind stays out of the way.
  GameObject& amount = Anchored(root, "Transaction", kTop, {0, -kHeight - 16}, {460, 120});
  // Has a group and a sweep of its own, so a message can be shown without an amount.
  auto& amountGroup = amount.AddComponent<ui::CanvasGroup>();
  amountGroup.SetAlpha(0);
  amountGroup.SetBlocksRaycasts(false);
  feedback.creditTransactionGroup = &amountGroup;
  auto& amountSweep = amount.AddComponent<UI_LightAnim>();
  feedback.creditTransactionAnim = &amountSweep;
  GameObject& amountContent = Swept(amount, amountSweep, 460, kCredit);
  GameObject& value = Stretched(amountContent, "Value");
  // Swept has already put the light into the content, so a new child would be drawn over it. Moved
  // to the first place, the number lies beneath the light and is swept by it.
  value.transform().SetSiblingIndex(0);
  feedback.creditTransactionText = &Label(value, "", kHeadingSize, ui::FontStyle::Bold, kSuccess);
  Panel(amountContent, WithAlpha(kPanelRaised, 0.96f), false).transform().SetSiblingIndex(0);
  PanelFrame(amountContent, WithAlpha(kCredit, 0.5f)).transform().SetSiblingIndex(1);
}

// --- dashboard ---

// A caption over a section of the dashboard.
void SectionCaption(GameObject& parent, const char* text, float y) {
  Label(Anchored(parent, "Caption", kTop, {0, y}, {kCardWidth - 80, 56}), text, kCaptionSize, ui::FontStyle::Bold,
        kTextDim, ui::TextAnchor::MiddleLeft);
  // The caption is 56 units high and the rule starts 60 below the caption's top, which leaves 4
  // between them. Content of a section begins 80 or more below `y`.
  GameObject& rule = Anchored(parent, "Rule", kTop, {0, y - 60}, {kCardWidth - 80, 3});
  Panel(rule, WithAlpha(kPanelEdge, 0.4f), false);
}

// One corporation line of the dashboard, under the lines the container holds already.
constexpr float kCorporationLine = 90, kCorporationGap = 12;
// Takes its place from the number of children, which must be read before the new line is created
// or the line would count itself. The first stands at 0, the second at -102, the fourth at -306.
// This works for lines that are only ever appended: after removing one, the next could land on an
// occupied place.
UI_CorporationItem& CorporationLine(GameObject& container) {
  const float index = float(container.transform().childCount());
  GameObject& go = Anchored(container, "Corporation", kTop, {0, -index * (kCorporationLine + kCorporationGap)},
                            {kCardWidth - 80, kCorporationLine});
  Panel(go, kPanelRaised, false);
  auto& item = go.AddComponent<UI_CorporationItem>();
  item.corporationImage = &Icon(Anchored(go, "Emblem", {0, 0.5f}, {20, 0}, {64, 64}), icon::kGlobe, kAccent);
  GameObject& title = Spanning(go, "Title", {0, 0}, {1, 1}, 0);
  RectOf(title).SetOffsetMin({104, 0});
  RectOf(title).SetOffsetMax({-130, 0});
  ui::Text& titleText = Label(title, "", kCaptionSize, ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleLeft);
  titleText.SetHorizontalOverflow(ui::Text::HorizontalOverflow::Wrap);  // the longest names take two lines
  // Closes up the two lines of a long name so that they fit the 90 units of the row.
  titleText.SetLineSpacing(0.85f);
  item.corporationTitleText = &titleText;
  GameObject& points = Spanning(go, "Points", {1, 0}, {1, 1}, 0);
  RectOf(points).SetOffsetMin({-130, 0});
  RectOf(points).SetOffsetMax({-24, 0});
  item.corporationPointText = &Label(points, "0", kBodySize, ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleRight);
  return item;
}

// Adds two things to the start panel: the round profile button and the dashboard that opens over
// it. The UI_Dashboard component itself lives elsewhere and only receives the references. Sections
// are placed from the top of one scrolling sheet by the heights given below.
void BuildDashboard(GameObject& startPanel, UI_Dashboard& dashboard) {
  dashboard.dashboardButton =
      &RoundButton(startPanel, "DashboardButton", {1, 0.5f}, {-kMargin, 300}, "PROFILE", kIconUser);
  GameObject& button = dashboard.dashboardButton->gameObject();
  dashboard.dashboardButtonAnim = &button.AddComponent<engine::Animator>(menu_anim::Lit("Open"));
  auto& lit = Stretched(button, "Light").AddComponent<ui::Image>();
  lit.SetSprite("Ring");
  lit.SetPreserveAspect(true);
  lit.SetColor(kGold);
  lit.SetRaycastTarget(false);
  lit.gameObject().SetActive(false);

  GameObject& panel = Spanning(startPanel, "Dashboard", {0, 0}, {1, 1}, 0);
  // Fills the space between the top bar and the bottom margin, so the card's height follows the
  // window while its width stays fixed.
  RectOf(panel).SetOffsetMax({0, -kBarBottom});
  RectOf(panel).SetOffsetMin({0, kMargin});
  GameObject& slide = Animated(panel, menu_anim::SlideIn(), &dashboard.dashboardAnim);
  GameObject& card = Spanning(slide, "Card", {0.5f, 0}, {0.5f, 1}, 0);
  RectOf(card).SetSizeDelta({kCardWidth, 0});
  Panel(card, WithAlpha(kPanel, 0.97f), true);
  PanelFrame(card, WithAlpha(kAccent, 0.45f));
  Label(Anchored(card, "Title", kTopLeft, {40, -30}, {600, 100}), "DASHBOARD", kHeadingSize, ui::FontStyle::Bold,
        kAccent, ui::TextAnchor::MiddleLeft);
  dashboard.closeButton = &Button(card, "CloseButton", kTopRight, {-24, -24}, {kTouchSize - 20, kTouchSize - 20}, "",
                                  icon::kClose, kPanelRaised);

  // The sections scroll where the window is too low to show them all (a landscape window).
  constexpr float kHeader = 160;
  // Section heights, each also the offset of what comes after it. The corporations take 80 for the
  // caption and 102 for each of four lines, 488 in all, so a fifth corporation needs the 4 raised
  // or its line runs into the missions.
  constexpr float kProfile = 300, kCorporations = 80 + 4 * (kCorporationLine + kCorporationGap), kMissions = 380,
                  kAchievements = 480;
  // 300 + 488 + 380 + 480 = 1648 units. A section left out of this sum would lie beyond the end of
  // the scrolling.
  constexpr float kSheet = kProfile + kCorporations + kMissions + kAchievements;
  GameObject& view = Spanning(card, "Sections", {0, 0}, {1, 1}, 0);
  RectOf(view).SetOffsetMax({0, -kHeader});
  RectOf(view).SetOffsetMin({0, 20});
  GameObject& viewport = Stretched(view, "Viewport");
  viewport.AddComponent<ui::RectMask>();
  GameObject& sheet = Spanning(viewport, "Sheet", {0, 1}, {1, 1}, 0);
  // Hangs from its upper edge, so the profile is at the top of the view before any scrolling.
  RectOf(sheet).SetPivot({0.5f, 1});
  RectOf(sheet).SetSizeDelta({0, kSheet});
  sheet.AddComponent<ui::Image>().SetColor(kClear);  // a drag anywhere on it scrolls
  auto& scroll = view.AddComponent<ui::ScrollRect>();
  scroll.content = &RectOf(sheet);
  scroll.viewport = &RectOf(viewport);
  scroll.horizontal = false;
  scroll.movementType = ui::ScrollRect::MovementType::Clamped;

  // Profile: the name (touch it to type a new one), the credits and the progression.
  GameObject& profile = Anchored(sheet, "Profile", kTop, {0, 0}, {kCardWidth, kProfile});
  GameObject& name = Anchored(profile, "Name", kTop, {0, -10}, {kCardWidth - 80, 120});
  // Takes touches, unlike most backdrops here, because the entire name field is the button
  // registered below. The text inside stops 110 units before the right edge to clear the pencil,
  // which reaches 92 units in.
  Panel(name, kPanelRaised, true);
  Icon(Anchored(name, "Icon", {0, 0.5f}, {30, 0}, {64, 64}), kIconUser, kAccent);
  GameObject& nameText = Spanning(name, "Text", {0, 0}, {1, 1}, 0);
  RectOf(nameText).SetOffsetMin({120, 0});
  RectOf(nameText).SetOffsetMax({-110, 0});
  dashboard.profileText = &Label(nameText, "", kBodySize, ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleLeft);
  Icon(Anchored(name, "Edit", {1, 0.5f}, {-36, 0}, {56, 56}), kIconPencil, kTextDim);
  dashboard.profileButton = &Touchable(name, SoundType::Small);
  GameObject& credits = Anchored(profile, "Credits", kTop, {0, -140}, {kCardWidth - 80, 70});
  Icon(Anchored(credits, "Icon", {0, 0.5f}, {30, 0}, {56, 56}), icon::kDiamond, kCredit);
  GameObject& creditsText = Spanning(credits, "Value", {0, 0}, {1, 1}, 0);
  RectOf(creditsText).SetOffsetMin({120, 0});
  dashboard.playerCreditsText =
      &Label(creditsText, "0", kBodySize, ui::FontStyle::Bold, kCredit, ui::TextAnchor::MiddleLeft);
  GameObject& progression = Anchored(profile, "Progression", kTop, {0, -210}, {kCardWidth - 80, 60});
  Label(Spanning(progression, "Caption", {0, 0}, {0.7f, 1}, 0), "PROGRESSION", kCaptionSize, ui::FontStyle::Regular,
        kTextDim, ui::TextAnchor::MiddleLeft);
  dashboard.progressionPercentageText = &Label(Spanning(progression, "Value", {0.5f, 0}, {1, 1}, 0), "0%", kBodySize,
                                               ui::FontStyle::Bold, kAccent, ui::TextAnchor::MiddleRight);
  dashboard.progressionSlider = &Bar(profile, "ProgressionBar", kTop, {0, -272}, {kCardWidth - 80, 22}, kAccent);

  // Corporations: a line each.
  GameObject& corporations = Anchored(sheet, "Corporations", kTop, {0, -kProfile}, {kCardWidth, kCorporations});
  SectionCaption(corporations, "CORPORATIONS", 0);
  GameObject& lines = Anchored(corporations, "Lines", kTop, {0, -80}, {kCardWidth - 80, kCorporations - 80});
  dashboard.corporationContainer = &lines;
  // The dashboard gets the function and not finished lines, so it can make as many as it needs
  // without knowing how they look. They go into the container set above, where their number
  // decides their position.
  dashboard.lineTemplate = CorporationLine;
  // Four names, matching the four line heights counted in kCorporations.
  dashboard.corporationsOrder = {CorporationName::Exploria, CorporationName::Tekforce, CorporationName::Velmora,
                                 CorporationName::CUE};

  // Missions: one at a time, its stars and high score, or its lock.
  GameObject& missions = Anchored(sheet, "Missions", kTop, {0, -kProfile - kCorporations}, {kCardWidth, kMissions});
  SectionCaption(missions, "MISSIONS", 0);
  Arrows(missions, dashboard.missionSelection, -90, kTouchSize - 10);
  dashboard.missionNameText =
      &Label(Anchored(missions, "Name", kTop, {0, -115}, {500, 90}), "", kHeadingSize - 12, ui::FontStyle::Bold, kText);
  GameObject& stars = Anchored(missions, "Stars", kTop, {0, -230}, {360, 90});
  dashboard.starsContainer = &stars;
  auto& uiStars = stars.AddComponent<UI_Stars>();
  for (int i = 0; i < 3; ++i) {
    GameObject& star = Anchored(stars, "Star", kCenter, {float(i - 1) * 110, 0}, {84, 84});
    auto& picture = star.AddComponent<ui::Image>();
    picture.SetSprite("Star");
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    uiStars.starsAnim.emplace_back(&star.AddComponent<engine::Animator>(StarController()));
  }
  dashboard.uiStars = &uiStars;
  GameObject& score = Anchored(missions, "HighScore", kTop, {0, -310}, {kCardWidth - 120, 60});
  dashboard.highScoreContainer = &score;
  Label(Spanning(score, "Caption", {0, 0}, {0.5f, 1}, 0), "HIGH SCORE", kCaptionSize, ui::FontStyle::Regular, kTextDim,
        ui::TextAnchor::MiddleLeft);
  dashboard.highScoreText = &Label(Spanning(score, "Value", {0.4f, 0}, {1, 1}, 0), "0", kBodySize, ui::FontStyle::Bold,
                                   kText, ui::TextAnchor::MiddleRight);
  // Overlaps the place of the stars, so it is meant to be seen instead of them. Stars, score and
  // lock are stored as separate references for this switch, and building leaves them all active.
  GameObject& lock = Anchored(missions, "Lock", kTop, {0, -250}, {110, 110});
  Icon(lock, icon::kLock, WithAlpha(kTextDim, 0.7f));
  dashboard.lockIcon = &lock;

  // Achievements: one at a time, what it asks, how far the player is, what it pays.
  GameObject& achievements =
      Anchored(sheet, "Achievements", kTop, {0, -kProfile - kCorporations - kMissions}, {kCardWidth, kAchievements});
  SectionCaption(achievements, "ACHIEVEMENTS", 0);
  Arrows(achievements, dashboard.achievementSelection, -90, kTouchSize - 10);
  ui::Text& achievementName =
      Label(Anchored(achievements, "Name", kTop, {0, -100}, {kCardWidth - 2 * kTouchSize - 60, 120}), "", kBodySize,
            ui::FontStyle::Bold, kText);
  achievementName.SetHorizontalOverflow(ui::Text::HorizontalOverflow::Wrap);
  dashboard.achievementNameText = &achievementName;
  ui::Text& description = Label(Anchored(achievements, "Description", kTop, {0, -230}, {kCardWidth - 100, 110}), "",
                                kCaptionSize, ui::FontStyle::Regular, kTextDim);
  description.SetHorizontalOverflow(ui::Text::HorizontalOverflow::Wrap);
  dashboard.achievementDescriptionText = &description;
  // Moved 110 units left of the middle to make room for the count. On the 900 wide card the bar
  // runs from 40 to 640 and the count from 660 to 860.
  dashboard.achievementProgressSlider =
      &Bar(achievements, "ProgressBar", kTop, {-110, -356}, {kCardWidth - 300, 22}, kGold);
  dashboard.achievementProgressText =
      &Label(Anchored(achievements, "Progress", kTopRight, {-40, -336}, {200, 60}), "0 / 0", kCaptionSize,
             ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleRight);
  // The reward and the unlocked sign below have the same position and size, so an achievement
  // should show one or the other. Both end at 476, just inside the section's 480.
  GameObject& reward = Anchored(achievements, "Reward", kTop, {0, -396}, {kCardWidth - 80, 80});
  dashboard.achievementCreditContainer = &reward;
  Label(Spanning(reward, "Caption", {0, 0}, {0.5f, 1}, 0), "REWARD", kCaptionSize, ui::FontStyle::Regular, kTextDim,
        ui::TextAnchor::MiddleLeft);
  Icon(Anchored(reward, "Credit", {1, 0.5f}, {0, 0}, {50, 50}), icon::kDiamond, kCredit);
  GameObject& rewardValue = Spanning(reward, "Value", {0.4f, 0}, {1, 1}, 0);
  RectOf(rewardValue).SetOffsetMax({-66, 0});
  dashboard.achievementCreditsText =
      &Label(rewardValue, "0", kBodySize, ui::FontStyle::Bold, kCredit, ui::TextAnchor::MiddleRight);
  GameObject& unlocked = Anchored(achievements, "Unlocked", kTop, {0, -396}, {kCardWidth - 80, 80});
  dashboard.achievementUnlockedContainer = &unlocked;
  Icon(Anchored(unlocked, "Icon", kCenter, {-150, 0}, {56, 56}), icon::kCheck, kSuccess);
  Label(Anchored(unlocked, "Caption", kCenter, {40, 0}, {360, 70}), "UNLOCKED", kBodySize, ui::FontStyle::Bold,
        kSuccess);
}

}  // namespace

// `content` is dereferenced while the map is built and must not be null. The order of the calls is
// part of the wiring: the news screen takes the button the start panel created, and the dashboard
// is added to that same panel after its own buttons, so that it opens over them.
void BuildMenuScene(engine::Scene& scene, std::shared_ptr<const Content> content, bool visuals) {
  // Comes first because the builders look up sprites by name while they run.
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
  // Created before the other panels and therefore drawn beneath them. UI_MapMenu sits on this
  // outer object, while the part that opens and closes is a panel inside it, so closing the map
  // does not deactivate the component.
  GameObject& mapPanel = Stretched(screens, "MapMenu");
  auto& map = mapPanel.AddComponent<UI_MapMenu>();
  launcher.uiMapMenu = &map;
  auto& menu = screens.AddComponent<UI_MainMenu>();
  menu.mapMenu = &map;
  menu.menuCamera = stage.menuCamera;

  // The shop previews on the hangar turret, which wears the equipped skin from its first frame.
  auto& turretSkin = stage.turret->AddComponent<PlayerSkin>();
  // The turret is dereferenced whatever `visuals` says, so the stage has to supply one on headless
  // runs too.
  turretSkin.protectionMesh = stage.protectionMesh;
  turretSkin.cannonMesh = stage.cannonMesh;
  turretSkin.pivotMesh = stage.pivotMesh;
  turretSkin.baseMesh = stage.baseMesh;
  auto& shop = screens.AddComponent<UI_CustomizationShop>();
  shop.playerSkin = &turretSkin;
  // The menu does not know the shop: it raises its events when the customization panel is entered
  // or left, and these two handlers pass them on. Menu and shop are on the same object and so go
  // away together.
  menu.OpenShopEvent.Subscribe(&shop, [&shop] { shop.OpenShop(); });
  menu.CloseShopEvent.Subscribe(&shop, [&shop] { shop.CloseShop(); });
  auto& dashboard = screens.AddComponent<UI_Dashboard>();

  // Kept in a variable because the dashboard is added to it further down. MenuPanel also appends
  // to the menu's lists, so the order of these calls is the order of the panels: start, map,
  // customization.
  GameObject& startPanel = MenuPanel(screens, menu, UI_MainMenu::PanelName::Menu, "StartPanel");
  BuildStartPanel(startPanel, menu, launcher, shop);
  BuildMapPanel(MenuPanel(mapPanel, menu, UI_MainMenu::PanelName::Map, "MapPanel"), map, *content);
  // This reference is filled in while the map panel is built. Copied any earlier, it would still
  // be empty.
  launcher.uiExpeditionMenu = map.expeditionMenu;
  BuildCustomizationPanel(MenuPanel(screens, menu, UI_MainMenu::PanelName::Customization, "CustomizationPanel"), menu,
                          shop);
  BuildDashboard(startPanel, dashboard);
  // A child of the safe area and not of the panels object, made after it: the bar stays over
  // whichever panel is open and is not moved by their animations.
  BuildTopBar(safe, menu);
  // The pop-ups over the panels: the news (its button is on the start panel) and the settings.
  BuildNewsScreen(MakeCanvas(scene, "NewsCanvas", 5), NewsMessages(), launcher.newsButton);
  BuildSettingsScreen(scene);
  BuildConnectionNotice(scene);
  // Last on this canvas, so a message is drawn over the panels and the top bar.
  BuildFeedbackBanner(safe);
}

// The function stores its own shared pointer, which keeps the content alive for as long as the
// scene is registered. The builder runs anew each time the engine makes the scene, so nothing
// built for one visit is carried over to the next.
void RegisterMenuScene(engine::Engine& engine, std::shared_ptr<const Content> content, bool visuals) {
  engine.RegisterScene(SceneReferences::MenuScene,
                       [content, visuals](engine::Scene& scene) { BuildMenuScene(scene, content, visuals); });
}

}  // namespace Korvel
