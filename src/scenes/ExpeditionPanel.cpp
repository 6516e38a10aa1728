/*
 * Builds the expedition side of the map screen: a marker per expedition with the links leading to
 * it, and the card that shows an expedition and its contract. BuildExpeditionPlaces works in
 * passes, first computing every place, then creating the links, then the markers, and last joining
 * link ends to markers, because links have to lie beneath markers that do not exist yet.
 * BuildExpeditionPanel is independent of it and builds the card once with filler texts and
 * pictures. Both hand their results over by filling fields of the UI_MapMenu they are given, or of
 * components hung on the new objects. The mission markers must already be placed on the chart,
 * since the expeditions' places are read from them.
 */
#include "scenes/ExpeditionPanel.h"

#include <algorithm>
#include <string>

#include "core/content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "services/SoundManager.h"
#include "ui/menus/MenuAnimations.h"
#include "ui/menus/UI_ExpeditionMenu.h"
#include "ui/menus/UI_ExpeditionSelection.h"
#include "ui/menus/UI_LevelLink.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/style/Style.h"
#include "ui/toolkit/AudioTouch.h"
#include "ui/toolkit/UI_DoubleSliderScore.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace style;

// Anchors are shares of the parent's rectangle with y growing upwards, so offsets from kTop are
// negative and offsets from kBottom positive.
constexpr Vec2 kTop{0.5f, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1};
constexpr float kMarkerSize = 150;
constexpr float kCardWidth = 900;  // the map's card width: fits the narrowest canvas
// The expedition marker's place: at the chart's edge on the far side from the mission that opens
// it, half a step (the chart's marker step is 170) above it. The missions swing from side to side
// with their names towards the middle, so the edges stay clear of them and of their names.
constexpr float kHalfStep = 85;
constexpr float kEdge = 0.09f;  // which side: a place's x is kEdge or 1 - kEdge
// The marker's centre stands this far in from the chart's edge on every screen, so its name
// (kMarkerSize + 30 wide) keeps clear of the edge: as a share of the width, it ran off the
// screen on narrow phones.
constexpr float kInset = 97;

// A picture that keeps its proportions inside its rectangle.
ui::Image& KeptPicture(GameObject& go, const char* sprite, Vec4 color) {
  // The picture takes no touches, so it can lie over a marker or button without blocking it. The
  // component is returned so that callers can keep its address in a menu field.
  auto& image = go.AddComponent<ui::Image>();
  image.SetSprite(sprite);
  image.SetPreserveAspect(true);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

// In `at` the two parts have different units: x is a share of the chart's width, used only to tell
// left from right, and y is a height in chart units. With x = 0.91 the marker hangs on the right
// edge, its centre 97 units inside it.
UI_ExpeditionSelection& BuildMarker(GameObject& chart, const ExpeditionData& expedition, Vec2 at) {
  const bool left = at.x < 0.5f;
  GameObject& marker =
      Anchored(chart, "Expedition", {left ? 0.0f : 1.0f, 0}, {left ? kInset : -kInset, at.y}, {kMarkerSize, kMarkerSize});
  // kInset is measured to the marker's centre, so the pivot has to be the centre. The name is 180
  // wide, 90 to each side, which leaves 7 units between it and the chart's edge.
  RectOf(marker).SetPivot(kCenter);
  auto& selection = marker.AddComponent<UI_ExpeditionSelection>();
  // A diamond-cut platform (a square turned a quarter) tells an expedition from a mission.
  auto& platform = Panel(marker, kPanelRaised, true);
  auto& button = marker.AddComponent<ui::Button>();
  button.SetTargetGraphic(&platform);
  selection.button = &button;
  selection.touch = &Touchable(marker, SoundType::Small);
  PanelFrame(marker, WithAlpha(kGold, 0.8f));

  // Everything that belongs to the open state goes under this one object, so picture and name can
  // be switched together through iconContainer. The lock and the development sign are grouped in
  // the same way.
  GameObject& open = Stretched(marker, "Icon");
  selection.iconContainer = &open;
  KeptPicture(Anchored(open, "Picture", kCenter, {0, 20}, {90, 90}), expedition.expeditionIcon.c_str(), kGold);
  std::string title = "EXP. " + expedition.title;
  // Each byte goes in as unsigned char because toupper is undefined for negative values, which a
  // plain char could give for non-ASCII text.
  std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  // A long name shrinks into the marker's width (a marker can stand at the chart's edge).
  Label(Anchored(open, "Title", kCenter, {0, -50}, {kMarkerSize + 30, 50}), title, kCaptionSize - 6,
        ui::FontStyle::Bold, kText)
      .SetBestFit(true, kCaptionSize - 16, kCaptionSize - 6);

  GameObject& lock = Stretched(marker, "Lock");
  Icon(Anchored(lock, "Icon", kCenter, {0, 0}, {76, 76}), icon::kLock, WithAlpha(kTextDim, 0.7f));
  selection.lockIcon = &lock;

  GameObject& dev = Stretched(marker, "InDevelopment");
  Icon(Anchored(dev, "Icon", kCenter, {0, 12}, {76, 76}), icon::kWrench, kCredit);
  Label(Anchored(dev, "Caption", kCenter, {0, -52}, {kMarkerSize + 60, 44}), "SOON", kCaptionSize - 6,
        ui::FontStyle::Bold, kCredit);
  // This sign and the contract badge start hidden, while the icon and the lock both stay active at
  // the end of the build.
  dev.SetActive(false);
  selection.inDevIcon = &dev;

  // The waiting contract: the corporation's emblem on a badge at the marker's corner, pulsing.
  GameObject& badge = Anchored(marker, "Contract", kTopRight, {10, 10}, {86, 86});
  // With a centred pivot the badge's middle lies 10 units beyond the marker's corner in both
  // directions, so it overhangs the platform instead of covering the name.
  RectOf(badge).SetPivot({0.5f, 0.5f});
  KeptPicture(badge, "Circle", kSpaceDeep);
  selection.contractAnimFillImage = &KeptPicture(Stretched(badge, "Fill"), "Circle", WithAlpha(kAccent, 0.3f));
  // The ring is 110 wide on a badge of 86, so it shows around the disc. It has an animator of its
  // own, which leaves the fill and the emblem out of the pulse.
  GameObject& ring = Anchored(badge, "Ring", kCenter, {0, 0}, {110, 110});
  selection.contractAnimImage = &KeptPicture(ring, "Ring", kAccent);
  ring.AddComponent<engine::Animator>(menu_anim::Pulse());
  GameObject& emblem = Anchored(badge, "Emblem", kCenter, {0, 0}, {60, 60});
  selection.contractCorpIcon = &KeptPicture(emblem, "corp_cue", kText);
  badge.SetActive(false);
  selection.contractAnim = &badge;
  return selection;
}

}  // namespace

// `missions` is indexed by mission level id and must hold no null entries. Markers are appended to
// map.expeditionSelections in the order of content.expeditionDatas, while map.expeditionLinks gets
// one entry per unlock condition, so the two lists do not share indices.
void BuildExpeditionPlaces(GameObject& chart, UI_MapMenu& map, const Content& content,
                           const std::vector<GameObject*>& missions,
                           const std::function<UI_LevelLink&(GameObject&)>& makeLink) {
  const auto& expeditions = content.expeditionDatas;
  // Where each marker goes: beside the last mission among its conditions (mission 1 without
  // one), or above the expedition it follows.
  std::vector<Vec2> places(expeditions.size(), Vec2{1 - kEdge, 0});
  // Reads a mission's place back from its rectangle: the anchor's x as a share, the position's y
  // in units. An id outside the list, or an empty list, gives the middle of the chart at height
  // 700 instead of reading out of bounds.
  auto missionAt = [&](int i) -> Vec2 {
    if (i < 0 || size_t(i) >= missions.size()) return {0.5f, 700};
    const ui::RectTransform& rect = RectOf(*missions[size_t(i)]);
    return {rect.anchorMin().x, rect.anchoredPosition().y};
  };
  for (size_t j = 0; j < expeditions.size(); ++j) {
    int mission = -1, expedition = -1;
    for (const UnlockLevelData& condition : expeditions[j]->unlockLevelDatas) {
      // The highest id wins, so the marker stands by the latest mission it depends on.
      if (condition.levelType == LevelType::Mission) mission = std::max(mission, condition.levelId);
      // Only earlier expeditions count, because places[] is filled in order and a later entry, or
      // the expedition's own, would still hold its starting value.
      if (condition.levelType == LevelType::Expedition && condition.levelId < int(j))
        expedition = std::max(expedition, condition.levelId);
    }
    const Vec2 beside = missionAt(std::max(mission, 0));
    // A mission at x 0.3 and height 1000 gives the place (0.91, 1085): the opposite side, 85
    // higher. A mission exactly in the middle sends the marker to the left edge.
    Vec2 place{beside.x < 0.5f ? 1 - kEdge : kEdge, beside.y + kHalfStep};
    // Applies only when no mission is among the conditions; with both kinds the mission decides.
    // Following an expedition at (0.91, 1085) gives (0.91, 1255), a full marker step of 170 higher
    // on the same side.
    if (mission < 0 && expedition >= 0)
      place = {places[size_t(expedition)].x, places[size_t(expedition)].y + 2 * kHalfStep};
    places[j] = place;
  }

  // Links first, under every marker: after the missions' links, before the first marker.
  const int firstMarker = missions.empty() ? -1 : missions.front()->transform().GetSiblingIndex();
  // Remembers where a link starts and ends until the markers exist. At most one of the two sources
  // is set; an id outside its list leaves both unset.
  struct Pending {
    UI_LevelLink* link;
    GameObject* fromMission;  // or
    int fromExpedition;       // -1
    size_t to;
  };
  std::vector<Pending> pending;
  for (size_t j = 0; j < expeditions.size(); ++j)
    for (const UnlockLevelData& condition : expeditions[j]->unlockLevelDatas) {
      UI_LevelLink& link = makeLink(chart);
      // pending.size() is the number of links already inserted, so they keep their order: with the
      // first mission marker at index 5, three links take 5, 6 and 7. firstMarker is read once
      // before the loop, as each insertion moves the mission markers up. Without missions the
      // links stay where they were added, still before the expedition markers created below.
      if (firstMarker >= 0) link.gameObject().transform().SetSiblingIndex(firstMarker + int(pending.size()));
      map.expeditionLinks.emplace_back(&link);
      const int id = condition.levelId;
      const bool mission = condition.levelType == LevelType::Mission;
      // Unlike the placing above, a link may start at a later expedition, since its ends are
      // joined only after all markers are built.
      pending.push_back({&link, mission && id >= 0 && size_t(id) < missions.size() ? missions[size_t(id)] : nullptr,
                         !mission && id >= 0 && size_t(id) < expeditions.size() ? id : -1, j});
    }

  std::vector<GameObject*> markers;
  for (size_t j = 0; j < expeditions.size(); ++j) {
    UI_ExpeditionSelection& marker = BuildMarker(chart, *expeditions[j], places[j]);
    map.expeditionSelections.emplace_back(&marker);
    markers.push_back(&marker.gameObject());
  }
  // A link without a place to come from (expedition 1, open from the start) stays a stub.
  for (const Pending& p : pending) {
    // markers has one entry per expedition in the same order, so p.to indexes it directly. An
    // expedition that names itself as a condition gets no start, which avoids a link from a marker
    // to itself.
    p.link->to = &RectOf(*markers[p.to]);
    if (p.fromMission) p.link->from = &RectOf(*p.fromMission);
    if (p.fromExpedition >= 0 && size_t(p.fromExpedition) != p.to)
      p.link->from = &RectOf(*markers[size_t(p.fromExpedition)]);
  }
}

void BuildExpeditionPanel(GameObject& mapPanel, UI_MapMenu& map) {
  // The rows are placed by hand against this height. The contract box ends 380 + 490 = 870 below
  // the top and the launch button starts at 1080 - 180 = 900, leaving a gap of 30; a taller row
  // means moving those below it or raising the height.
  constexpr float kHeight = 1080;
  GameObject& card = Anchored(mapPanel, "ExpeditionCard", kBottom, {0, 30}, {kCardWidth, kHeight});
  auto& menu = card.AddComponent<UI_ExpeditionMenu>();
  map.expeditionMenu = &menu;

  // Menu and animator sit on the card, and only its Content child starts inactive, so hiding the
  // contents does not switch off the components that have to show them again.
  auto& animator = card.AddComponent<engine::Animator>(menu_anim::ButtonShow());
  animator.keepStateOnDisable = true;
  menu.expeditionMenuAnim = &animator;
  GameObject& content = Stretched(card, "Content");
  content.SetActive(false);
  Panel(content, WithAlpha(kPanel, 0.97f), true);  // touches on the panel stay on it
  PanelFrame(content, WithAlpha(kGold, 0.45f));

  menu.expeditionIcon = &KeptPicture(Anchored(content, "Icon", kTopLeft, {40, -36}, {96, 96}), "Circle", kGold);
  menu.expeditionTitleText = &Label(Anchored(content, "Title", kTopLeft, {150, -36}, {560, 96}), "EXPEDITION",
                                    kHeadingSize - 16, ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleLeft);
  GameObject& close = Anchored(content, "CloseButton", kTopRight, {-24, -24}, {kTouchSize - 20, kTouchSize - 20});
  Panel(close, kPanelRaised, true);
  PanelFrame(close, WithAlpha(kText, 0.25f));
  Icon(Anchored(close, "Icon", kCenter, {0, 0}, {60, 60}), icon::kClose, kText);
  menu.closeExpeditionButton = &Touchable(close, SoundType::Medium);

  // Best time and the score gauge (three gauges: to 100 %, to 200 %, beyond).
  GameObject& best = Anchored(content, "BestTime", kTop, {0, -160}, {kCardWidth - 80, 60});
  Label(Spanning(best, "Caption", {0, 0}, {0.6f, 1}, 0), "BEST TIME", kCaptionSize, ui::FontStyle::Regular, kTextDim,
        ui::TextAnchor::MiddleLeft);
  // Caption and value overlap between 0.4 and 0.6 of the row. They are aligned to opposite sides,
  // so either may reach into the middle, but two long texts would meet there. The score and
  // objective rows are split alike.
  menu.bestTimeText = &Label(Spanning(best, "Value", {0.4f, 0}, {1, 1}, 0), "0:00", kBodySize, ui::FontStyle::Bold,
                             kText, ui::TextAnchor::MiddleRight);
  GameObject& score = Anchored(content, "Score", kTop, {0, -250}, {kCardWidth - 80, 100});
  auto& gauge = score.AddComponent<UI_DoubleSliderScore>();
  const Vec4 colors[] = {kAccent, kGold, kSuccess};
  for (int k = 0; k < 3; ++k) {
    // Each gauge takes a third of the width less 0.01 at either side: for k = 1 the track runs
    // from about 0.343 to 0.657 and stands for scores from 1 to 2, that is 100 % to 200 %.
    GameObject& track = Spanning(score, "Gauge", {k / 3.0f + 0.01f, 0.1f}, {(k + 1) / 3.0f - 0.01f, 0.35f}, 0);
    Panel(track, WithAlpha(kPanelEdge, 0.3f), false);
    GameObject& fill = Stretched(Stretched(track, "FillArea"), "Fill");
    UI_DoubleSliderScore::Score entry;
    entry.FillImage = &Panel(fill, colors[k], false);
    auto& slider = track.AddComponent<ui::Slider>();
    // The slider serves only as a display, so the player must not be able to drag it.
    slider.SetInteractable(false);
    slider.SetFillRect(&RectOf(fill));
    slider.SetValue(0);
    entry.Slider = &slider;
    entry.MinValue = float(k);
    entry.MaxValue = float(k + 1);
    // Both colours are the same, so a full gauge looks no different from one still filling.
    entry.FillColor = entry.FullColor = colors[k];
    gauge.scores.push_back(entry);
  }
  Label(Spanning(score, "Caption", {0, 0.45f}, {0.6f, 1}, 0), "BEST SCORE", kCaptionSize, ui::FontStyle::Regular,
        kTextDim, ui::TextAnchor::MiddleLeft);
  gauge.scoreText = &Label(Spanning(score, "Value", {0.4f, 0.45f}, {1, 1}, 0), "0 %", kBodySize, ui::FontStyle::Bold,
                           kText, ui::TextAnchor::MiddleRight);
  menu.sliderScore = &gauge;

  // The contract: its corporation's title over a box tinted in its colour.
  GameObject& box = Anchored(content, "Contract", kTop, {0, -380}, {kCardWidth - 60, 490});
  menu.contractBg = &Panel(box, WithAlpha(kAccent, 0.12f), false);
  menu.contractIcon = &KeptPicture(Anchored(box, "Corporation", kTopLeft, {30, -24}, {80, 80}), "corp_cue", kAccent);
  GameObject& title = Anchored(box, "Title", kTopLeft, {130, -24}, {kCardWidth - 220, 80});
  menu.contractTitleText =
      &Label(title, "CONTRACT", kCaptionSize + 2, ui::FontStyle::Bold, kAccent, ui::TextAnchor::MiddleLeft);
  menu.contractTitleText->SetHorizontalOverflow(ui::Text::HorizontalOverflow::Wrap);
  // A long corporation's name took three lines, over the box's edge: it shrinks to two.
  menu.contractTitleText->SetBestFit(true, kCaptionSize - 12, kCaptionSize + 2);

  // Info and Wait fill the same rectangle under the title, so only one of them may be active at a
  // time. Info is the one showing after the build.
  GameObject& info = Anchored(box, "Info", kTop, {0, -120}, {kCardWidth - 120, 360});
  menu.contractInfoContainer = &info;
  menu.contractScoreImage = &KeptPicture(Anchored(info, "Type", kTopLeft, {0, 0}, {90, 90}), "Circle", kText);
  ui::Text& description = Label(Anchored(info, "Description", kTopLeft, {110, 0}, {kCardWidth - 240, 90}), "",
                                kCaptionSize, ui::FontStyle::Regular, kText, ui::TextAnchor::MiddleLeft);
  // The description starts empty and its text varies in length, so it must wrap inside its 660
  // units instead of running out of the box.
  description.SetHorizontalOverflow(ui::Text::HorizontalOverflow::Wrap);
  menu.contractDescriptionText = &description;
  GameObject& objective = Anchored(info, "Objective", kTop, {0, -120}, {kCardWidth - 120, 70});
  menu.contractObjectiveText = &Label(Spanning(objective, "Caption", {0, 0}, {0.6f, 1}, 0), "OBJECTIVE", kCaptionSize,
                                      ui::FontStyle::Regular, kAccent, ui::TextAnchor::MiddleLeft);
  menu.contractScoreText = &Label(Spanning(objective, "Value", {0.4f, 0}, {1, 1}, 0), "0", kBodySize,
                                  ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleRight);
  GameObject& reward = Anchored(info, "Reward", kTop, {0, -210}, {kCardWidth - 120, 70});
  menu.contractRewardText = &Label(Spanning(reward, "Caption", {0, 0}, {0.4f, 1}, 0), "REWARD", kCaptionSize,
                                   ui::FontStyle::Regular, kAccent, ui::TextAnchor::MiddleLeft);
  // The credits and the corporation's points share one row: the positions from here on are shares
  // of its width, and widening one part takes room from its neighbour.
  Icon(Anchored(reward, "Diamond", {0.42f, 0.5f}, {0, 0}, {50, 50}), icon::kDiamond, kCredit);
  menu.contractCreditsText = &Label(Spanning(reward, "Credits", {0.46f, 0}, {0.76f, 1}, 0), "+ 0", kBodySize,
                                    ui::FontStyle::Bold, kCredit, ui::TextAnchor::MiddleLeft);
  menu.contractCPIcon =
      &KeptPicture(Anchored(reward, "PointsIcon", {0.8f, 0.5f}, {0, 0}, {56, 56}), "corp_cue", kAccent);
  menu.contractCPText = &Label(Spanning(reward, "Points", {0.84f, 0}, {1, 1}, 0), "+ 0", kBodySize, ui::FontStyle::Bold,
                               kAccent, ui::TextAnchor::MiddleRight);

  GameObject& wait = Anchored(box, "Wait", kTop, {0, -120}, {kCardWidth - 120, 360});
  menu.contractWaitContainer = &wait;
  Label(Anchored(wait, "Caption", kTop, {0, 0}, {kCardWidth - 120, 60}), "NEXT CONTRACT IN", kCaptionSize,
        ui::FontStyle::Regular, kTextDim);
  menu.contractTimerText = &Label(Anchored(wait, "Timer", kTop, {0, -60}, {kCardWidth - 120, 100}), "00:00",
                                  kHeadingSize, ui::FontStyle::Bold, kText);
  GameObject& skip = Anchored(wait, "WatchAdButton", kTop, {0, -190}, {kCardWidth - 200, 140});
  Panel(skip, WithAlpha(kCredit, 0.35f), true);
  PanelFrame(skip, WithAlpha(kText, 0.25f));
  Icon(Anchored(skip, "Icon", {0, 0.5f}, {50, 0}, {70, 70}), icon::kPlay, kText);
  Label(Spanning(skip, "Caption", {0, 0}, {1, 1}, 0), "WATCH A VIDEO: SKIP", kCaptionSize, ui::FontStyle::Bold, kText);
  menu.watchAdTouch = &Touchable(skip, SoundType::Medium);
  // Hidden to begin with, as it would otherwise be drawn over Info.
  wait.SetActive(false);

  GameObject& play = Anchored(content, "PlayButton", kBottom, {0, 30}, {kCardWidth - 80, 150});
  auto& plate = Panel(play, kText, true);
  PanelFrame(play, WithAlpha(kText, 0.25f));
  Icon(Anchored(play, "Icon", {0, 0.5f}, {50, 0}, {70, 70}), icon::kPlay, kText);
  Label(Spanning(play, "Caption", {0, 0}, {1, 1}, 0), "LAUNCH", kBodySize, ui::FontStyle::Bold, kText);
  // Greyed, and silent to a touch, while the next contract waits.
  const PlateButtonParts launch = PlateButton(play, plate, WithAlpha(kGold, 0.55f), SoundType::Confirm);
  // The menu needs both parts: the button and the touch control are separate components of the
  // same plate.
  menu.playButton = launch.button;
  menu.playExpeditionButton = launch.touch;
}

}  // namespace Korvel
