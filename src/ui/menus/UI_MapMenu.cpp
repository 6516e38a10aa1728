/*
 * Fills the chart's markers and links from the catalogs and the player's record, and runs the
 * detail card, the notices and the chart's own scrolling. Init pairs marker i with catalog entry i
 * and hands out links from a flat list, one per unlock condition. A touch on an unlocked marker
 * comes back through SelectLevel, which fills the card and sets LevelManager::currentLevel for the
 * play button. ScrollTo raises `selecting` and ScrollProcess lowers it at its end; in between,
 * neither missions nor expeditions can be selected.
 */
#include "ui/menus/UI_MapMenu.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalData.h"
#include "core/GlobalMethod.h"
#include "core/PlayerData.h"
#include "core/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/UIResources.h"
#include "expedition/ExpeditionManager.h"
#include "mission/LevelManager.h"

namespace Korvel {

engine::Ref<UI_MapMenu> UI_MapMenu::instance_;
// The reset empties the static reference whenever the engine runs its class resets, so a later
// claim in Awake does not meet the previous map.
const bool UI_MapMenu::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

namespace {

constexpr float kScrollSeconds = 0.5f;
constexpr float kCurveFactor = 2;

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Lights the links of one place's conditions, taken in order from `next` in the flat list.
void LightLinks(const std::vector<UnlockLevelData>& conditions, const std::vector<engine::Ref<UI_LevelLink>>& links,
                size_t& next, int totalStars) {
  for (const UnlockLevelData& condition : conditions) {
    // The counter moves on even when no link exists for the condition, so the callers can compare
    // the final count with the list's size. With two conditions on mission 0 and one on mission 1,
    // mission 0 takes links 0 and 1, and mission 1 takes link 2.
    const size_t at = next++;
    if (at >= links.size()) continue;  // a chart authored short; said once by Init
    if (UI_LevelLink* link = links[at].Get()) link->Enable(LevelManager::IsConditionMet(condition, totalStars));
  }
}

}  // namespace

void UI_MapMenu::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  // Hidden until Init finds a current mission and SetLevelAnim puts it on that marker.
  Show(levelAnim, false);
  if (mapBlock) mapBlock->SetRaycastTarget(false);
  for (const auto& panel : panels) Show(panel, true);
}

void UI_MapMenu::Start() {
  // Home from the pause window arrives with game time stopped.
  engine::Engine::Current().time().timeScale = 1;
  if (playButton) playButton->TouchEvent.Subscribe(this, [this] { PlayMissionEvent.Invoke(); });
  if (BGTouch)
    BGTouch->TouchEvent.Subscribe(this, [this] {
      CloseLevelCard();
      if (expeditionMenu) expeditionMenu->CloseExpedition();
    });
  // The mission card and the expedition panel exclude each other: opening the expeditions closes
  // the card here, and SelectLevel closes the expeditions in turn.
  if (expeditionMenu) expeditionMenu->OnOpenMenu.Subscribe(this, [this] { CloseLevelCard(); });
  if (closeButton) closeButton->TouchEvent.Subscribe(this, [this] { CloseLevelCard(); });
}

void UI_MapMenu::Init() {
  const LevelManager* levels = LevelManager::Instance();
  if (!levels) {
    engine::log::Error("UI_MapMenu: NO LEVEL MANAGER; THE MAP STAYS EMPTY");
    return;
  }
  const auto& catalog = levels->levelDatas;
  const auto& records = PlayerData::current.levelDatas;
  const int total = GlobalData::GetTotalPlayerStars();
  // Too few markers is reported but does not stop the setup: the missions beyond the list go
  // without a marker, while their links are still lit.
  if (missionSelections.size() < catalog.size())
    engine::log::Error("UI_MapMenu: ", missionSelections.size(), " MISSION MARKERS FOR ", catalog.size(), " MISSIONS");

  size_t nextLink = 0;
  int current = -1;
  for (size_t i = 0; i < catalog.size(); ++i) {
    const LevelData* level = catalog[i].get();
    if (!level || i >= size_t(records.Count())) continue;
    const PlayerData::PlayerLevelData& record = records[i];
    // True when at least one star condition has its place complete but asks for more stars than
    // the player's total. With 8 stars in total, a condition for 10 waits; at exactly 10 it no
    // longer does.
    bool waitsForStars = false;
    for (const UnlockLevelData& condition : level->unlockLevelDatas)
      waitsForStars |= condition.unlockType == UnlockLevelData::UnlockType::Stars &&
                       LevelManager::IsPlaceComplete(condition) && condition.stars > total;
    // An unlocked mission is never passed as waiting for stars, whatever its conditions say,
    // because the marker would show the star image instead of its content.
    if (i < missionSelections.size())
      if (UI_LevelSelection* marker = missionSelections[i].LevelSelection.Get())
        marker->Init(*level, record, waitsForStars && !record.unlocked, missionSelections[i].LevelName);
    LightLinks(level->unlockLevelDatas, missionLinks, nextLink, total);
    // Later missions overwrite earlier ones, so the last unlocked and uncompleted mission wins. If
    // missions 1 and 2 are both open, 2 becomes the current one; if none is, `current` stays -1
    // and levelAnim is not moved.
    if (record.unlocked && !record.completed) current = int(i);
  }
  if (nextLink > missionLinks.size())
    engine::log::Error("UI_MapMenu: ", missionLinks.size(), " MISSION LINKS FOR ", nextLink, " CONDITIONS");

  if (current >= 0 && size_t(current) < missionSelections.size())
    if (UI_LevelSelection* marker = missionSelections[size_t(current)].LevelSelection.Get())
      SetLevelAnim(marker->gameObject());

  InitExpeditions(total);
}

void UI_MapMenu::InitExpeditions(int totalStars) {
  const ExpeditionManager* expeditions = ExpeditionManager::Instance();
  // The missions are already set at this point, so a scene without expeditions simply ends here.
  if (!expeditions) return;
  const auto& catalog = expeditions->expeditionDatas;
  const auto& records = PlayerData::current.expeditionDatas;
  if (expeditionSelections.size() < catalog.size())
    engine::log::Error("UI_MapMenu: ", expeditionSelections.size(), " EXPEDITION MARKERS FOR ", catalog.size(),
                       " EXPEDITIONS");
  size_t nextLink = 0;
  for (size_t j = 0; j < catalog.size(); ++j) {
    const ExpeditionData* expedition = catalog[j].get();
    if (!expedition) continue;
    // Links are taken before the marker is looked up, so an expedition without a marker still uses
    // up its share and the following ones keep their places.
    LightLinks(expedition->unlockLevelDatas, expeditionLinks, nextLink, totalStars);
    UI_ExpeditionSelection* marker = j < expeditionSelections.size() ? expeditionSelections[j].Get() : nullptr;
    if (!marker) continue;
    // An expedition that has no record yet counts as locked.
    const bool unlocked = j < records.size() && records[j].unlocked;
    const int id = int(j);
    if (expedition->inDevelopment && unlocked) {
      marker->Init(
          [this, id] {
            // The handler runs long after this call, so it fetches the manager and checks the
            // index again instead of keeping the pointer used during setup.
            const ExpeditionManager* manager = ExpeditionManager::Instance();
            if (!manager || size_t(id) >= manager->expeditionDatas.size()) return;
            if (inDevWindow) inDevWindow->Open();
            if (inDevText)
              inDevText->SetText("<color=#ffaa00>Expedition: " + manager->expeditionDatas[size_t(id)]->title +
                                 "</color>" + inDevDesc);
          },
          true, true);
    } else if (!unlocked) {
      // A locked expedition gets no handler, even when it is also in development, since the first
      // branch requires it to be unlocked.
      marker->Init(nullptr, false, false);
    } else {
      marker->Init(
          [this, id] {
            // Tested at the touch rather than at setup, because the chart may start scrolling at
            // any time in between.
            if (selecting) return;
            if (UI_ExpeditionMenu* menu = expeditionMenu.Get()) menu->SelectExpedition(id);
          },
          true, false);
      if (const auto contract = expeditions->ContractOf(id)) marker->SetContractAnim(contract->corporationName);
    }
  }
  if (nextLink > expeditionLinks.size())
    engine::log::Error("UI_MapMenu: ", expeditionLinks.size(), " EXPEDITION LINKS FOR ", nextLink, " CONDITIONS");
}

// There is one highlight object for the whole map; it is moved under the given marker rather than
// copied. With both anchors at the parent's middle and a zero offset, it sits centred on the
// marker whatever the marker's size.
void UI_MapMenu::SetLevelAnim(engine::GameObject& container) {
  engine::GameObject* anim = levelAnim.Get();
  if (!anim) return;
  anim->SetActive(true);
  anim->transform().SetParent(&container.transform(), false);
  if (auto* rect = anim->GetComponent<engine::ui::RectTransform>()) {
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
  }
}

void UI_MapMenu::OpenInfo(const std::string& title, const std::string& message) {
  if (infoWindow) infoWindow->Open();
  if (infoTitleText) infoTitleText->SetText(title);
  if (infoText) infoText->SetText(message);
}

void UI_MapMenu::SelectLevel(UI_LevelSelection& levelSelection) {
  if (selecting) return;
  const LevelData* level = levelSelection.levelData();
  if (!level) return;
  if (UI_ExpeditionMenu* menu = expeditionMenu.Get(); menu && menu->panelOpened) menu->CloseExpedition();
  // The marker is remembered by reference, but the launched mission is looked up in the catalog
  // through levelID; an id outside the catalog leaves LevelManager::currentLevel as it was.
  currentLevelSelection = &levelSelection;
  // The mission the play button launches: the catalog's own entry.
  if (const LevelManager* levels = LevelManager::Instance())
    if (level->levelID >= 0 && size_t(level->levelID) < levels->levelDatas.size())
      LevelManager::currentLevel = levels->levelDatas[size_t(level->levelID)];

  const PlayerData::PlayerLevelData& record = levelSelection.playerLevelData();
  if (levelTitleText) levelTitleText->SetText("MISSION " + levelSelection.levelName());
  if (missionIcon && !level->missionSprite.empty())
    if (const engine::ui::Sprite* icon = engine::ui::UIResources::Get().FindSprite(level->missionSprite))
      missionIcon->SetSprite(icon);
  // The text shows the real score even above the goal, such as 12000 / 10000, whereas the gauge
  // below stops at 1.
  if (highScoreText)
    highScoreText->SetText(GlobalMethod::DisplayCredit(record.highScore) + " / " +
                           GlobalMethod::DisplayCredit(level->levelScore));
  // A catalog without a score (not yet prepared) shows an empty gauge rather than a division by 0.
  if (scoreSlider)
    scoreSlider->SetValue(
        level->levelScore > 0 ? std::clamp(float(record.highScore) / float(level->levelScore), 0.0f, 1.0f) : 0.0f);
  if (uiStars) uiStars->IdleStars(record.stars);

  // Each bonus is shown only while it can still be won: the first until the mission is completed,
  // the second until the third star. The amounts are written only when their container is visible.
  Show(primeCreditContainer, !record.completed);
  if (!record.completed && primeCreditText)
    primeCreditText->SetText("+ " + GlobalMethod::DisplayCredit(level->primeCredit));
  Show(starsCreditContainer, record.stars < 3);
  if (record.stars < 3 && starsCreditText)
    starsCreditText->SetText("+ " + GlobalMethod::DisplayCredit(level->starsCredit));

  // With the card already open, choosing another mission just replaces its contents; the opening
  // is not asked for again.
  if (!selectLevel) {
    selectLevel = true;
    if (levelSelectAnim) levelSelectAnim->SetBool("Open", true);
  }
}

// Closing touches only the card's state and animation: currentLevelSelection and
// LevelManager::currentLevel keep the last mission chosen. Calling it with the card already closed
// changes nothing.
void UI_MapMenu::CloseLevelCard() {
  selectLevel = false;
  if (levelSelectAnim) levelSelectAnim->SetBool("Open", false);
}

void UI_MapMenu::PositionToLastLevel() {
  const auto& records = PlayerData::current.levelDatas;
  const LevelManager* levels = LevelManager::Instance();
  const size_t missions = levels ? levels->levelDatas.size() : 0;
  // Past this test every mission index has an entry in missionSelections, which the unchecked
  // access below depends on.
  if (missionSelections.size() < missions || missions == 0) return;
  // The last mission is the fallback when none is both unlocked and uncompleted, for instance once
  // all are completed. Otherwise the loop follows the same rule as Init, so the view lands on the
  // marker that carries the highlight.
  size_t target = missions - 1;
  for (size_t i = 0; i < missions && i < size_t(records.Count()); ++i)
    if (records[i].unlocked && !records[i].completed) target = i;
  if (UI_LevelSelection* marker = missionSelections[target].LevelSelection.Get())
    if (auto* rect = marker->gameObject().GetComponent<engine::ui::RectTransform>()) ScrollTo(*rect, false);
}

void UI_MapMenu::ScrollTo(engine::ui::RectTransform& levelPos, bool transition) {
  // Set at once, so that a touch in this very frame is already refused.
  selecting = true;
  if (mapBlock) mapBlock->SetRaycastTarget(true);
  StartProcess(ScrollProcess(&levelPos, transition));
}

// Gives the scroll position that puts the marker in the middle of the view: 0 is the chart's
// bottom, 1 its top. The top is also the answer when the scroll view or chart is missing, or when
// the chart has no height or fits entirely in the view.
float UI_MapMenu::Destination(const engine::ui::RectTransform& levelPos) const {
  const engine::ui::ScrollRect* scroll = scrollRect.Get();
  const engine::ui::RectTransform* chart = content.Get();
  if (!scroll || !chart) return 1;
  engine::Vec2 c[4], m[4];
  chart->GetWorldCorners(c);
  levelPos.GetWorldCorners(m);
  const engine::ui::Rect view = scroll->ViewBounds(), bounds = scroll->ContentBounds();
  const float chartHeight = c[2].y - c[0].y;
  // Beyond sparing a pointless scroll, this keeps both divisors below, chartHeight and 1 -
  // viewShare, above zero.
  if (chartHeight <= 0 || bounds.height <= view.height) return 1;
  // In the chart's own scale: where the marker's middle sits above the chart's bottom, and how
  // much of the chart the view holds.
  const float markerY = ((m[0].y + m[2].y) * 0.5f - c[0].y) / chartHeight;
  const float viewShare = view.height / bounds.height;
  // Half a view is taken off because the position describes the view's lower edge over the range
  // it can travel. With a view of 800 on a chart of 2000 the share is 0.4: a marker at 0.5 gives
  // (0.5 - 0.2) / 0.6 = 0.5, and one at 0.1 gives a negative value, clamped to the bottom.
  return std::clamp((markerY - viewShare * 0.5f) / (1 - viewShare), 0.0f, 1.0f);
}

engine::Process UI_MapMenu::ScrollProcess(engine::Ref<engine::ui::RectTransform> levelPos, bool transition) {
  // The chart's panel may have come on this very frame: its layout is there from the next one.
  co_await engine::NextFrame();
  engine::ui::ScrollRect* scroll = scrollRect.Get();
  // The marker is held by a Ref and tested only now, since it may have gone during the frame's
  // wait. If it or the scroll view is missing, the process falls through to the release at the
  // end.
  if (scroll && levelPos) {
    scroll->StopMovement();
    const float destination = Destination(*levelPos);
    if (!transition) {
      scroll->SetVerticalNormalizedPosition(destination);
      co_await engine::NextFrame();
    } else {
      const float start = scroll->normalizedPosition().y;
      const float speed = std::abs(destination - start) / kScrollSeconds;
      float timer = 0, position = start;
      // scrollRect is asked again on each pass because the object may disappear during a wait; the
      // raw `scroll` pointer from before could not tell.
      while (timer < kScrollSeconds && scrollRect) {
        const float dt = engine::Engine::Current().time().deltaTime;
        // Going from 0 to 0.5 gives a speed of 1 per second; where the curve reads 1, the factor
        // doubles it and the chart arrives after 0.25 s, then holds until the half second is over.
        // A curve averaging 0.5 uses the full time.
        const float step = speed * scrollCurve.Evaluate(timer / kScrollSeconds) * kCurveFactor * dt;
        // min and max stop the step at the destination, so a long frame cannot carry the chart
        // past it in either direction.
        position =
            destination > position ? std::min(destination, position + step) : std::max(destination, position - step);
        scrollRect->SetVerticalNormalizedPosition(position);
        timer += dt;
        co_await engine::NextFrame();
      }
    }
  }
  // Every path through the process ends here. Leaving earlier would keep the map blocked and make
  // SelectLevel refuse each later touch.
  if (mapBlock) mapBlock->SetRaycastTarget(false);
  selecting = false;
}

}  // namespace Korvel
