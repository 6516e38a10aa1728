/*
 * Plays by pushing pointer events, at most one step of a gesture per frame. Update first carries
 * on a gesture already begun, then follows what the game did since the last frame, and only then
 * looks for a control to touch. The control is chosen anew from the scene and panels found at that
 * moment, so no place in a script is remembered. A run's record opens when a new controller
 * appears and closes when that controller reports its end, after which the plan is worked out
 * again from the player's record. Once finished_ is set, Update does nothing more.
 */
#include "scenes/CampaignPilot.h"

#include <chrono>
#include <cstdio>

#include "core/PlayerData.h"
#include "core/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "expedition/ContractProgress.h"
#include "expedition/ExpeditionController.h"
#include "expedition/ExpeditionManager.h"
#include "flow/OptOutHandler.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "scenes/ControlLookup.h"
#include "scenes/ExpeditionAssembly.h"
#include "scenes/HudAssembly.h"
#include "scenes/MissionRun.h"
#include "ui/ingame/UI_Expedition.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/menus/UI_ExpeditionMenu.h"
#include "ui/menus/UI_ExpeditionSelection.h"
#include "ui/menus/UI_LevelSelection.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

namespace {

// A steady clock does not jump when the system time is set, so the difference between two readings
// is a real duration; a single reading means nothing by itself.
double WallNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The records are copied into a vector on each call, so the plan reflects the player's record at
// that moment and keeps no reference into it.
CampaignStep Plan(const Content& content) {
  const auto& records = PlayerData::current.levelDatas;
  return NextCampaignStep(content.levelDatas, {records.begin(), records.end()});
}

int TotalStars() {
  int stars = 0;
  for (const auto& entry : PlayerData::current.levelDatas) stars += entry.stars;
  return stars;
}

int MissionsCompleted() {
  int done = 0;
  for (const auto& entry : PlayerData::current.levelDatas) done += entry.completed;
  return done;
}

}  // namespace

void CampaignPilot::Update() {
  if (finished_) return;
  engine::Engine& e = engine::Engine::Current();
  const double now = e.time().unscaledTime;
  // wallStart_ begins at -1, so this runs once, on the first update, and the stall timer counts
  // from there rather than from zero.
  if (wallStart_ < 0) {
    wallStart_ = WallNow();
    lastProgress_ = now;
  }
  // A tap lifts on the frame after it went down; a drag moves one step a frame, then lifts.
  if (down_) {
    // While the finger is down the frame ends here, before the game is followed or a new target
    // sought, so two gestures never overlap. A chart drag takes 22 frames: the press, 20 moves and
    // the lift.
    if (dragSteps_ > 0) {
      fingerAt_.y += dragStep_;
      e.input().Push({engine::PointerAction::Move, kFinger, fingerAt_});
      --dragSteps_;
      return;
    }
    e.input().Push({engine::PointerAction::Up, kFinger, fingerAt_});
    down_ = false;
    return;
  }
  FollowGame();
  // FollowGame can end a run, and with it the campaign, so the flag is read again before anything
  // is touched.
  if (finished_) return;
  if (runOpen_) ++runFrames_;
  // Touches do not renew lastProgress_; the first update, the end of a run and an expedition in
  // flight do. A control that is touched again and again without effect therefore still ends in a
  // stall.
  if (now - lastProgress_ > kStallSeconds) {
    const CampaignStep step = Plan(*content);
    Finish("stuck", step, "the pilot found nothing to touch for " + std::to_string(int(kStallSeconds)) + " s");
    return;
  }
  if (std::optional<Target> target = NextTarget()) TouchTarget(*target);
}

// A run is recognised by its controller object: an instance other than game_ opens a new record
// with the credits, checkpoint and times that EndRun later takes its differences from. runOpen_
// lets EndRun run once per controller, even while gameStop stays set behind the end screen.
void CampaignPilot::FollowGame() {
  GameController* game = GameController::instance();
  if (game && game != game_.Get()) {
    game_ = game;
    runOpen_ = true;
    creditsBefore_ = PlayerData::current.credits;
    const LevelProgress* progress = LevelProgress::instance();
    startCheckpoint_ = progress ? progress->SavedProgress().checkpoint : 0;
    runSimStart_ = engine::Engine::Current().time().time;
    runWallStart_ = WallNow();
    runFrames_ = 0;
    // Restarts and continues reload the game scene: the run began at its first load.
    if (unlockedAtRunStart_.empty()) unlockedAtRunStart_ = ExpeditionsUnlockedNow();
  }
  if (game) watch_.Follow(game);
  // A stopped game that is reloading is on its way to a new scene, so it is not counted as a
  // finished run.
  if (game && runOpen_ && game->gameStop && !game->reloading) EndRun();
  FollowExpedition();
}

// Entry j stands for expedition j of the manager's list. A null or in-development expedition gives
// false instead of being left out, which keeps the indices aligned with due_ and flown_. Without a
// manager the result is empty.
std::vector<bool> CampaignPilot::ExpeditionsUnlockedNow() const {
  std::vector<bool> open;
  if (const ExpeditionManager* manager = ExpeditionManager::Instance())
    for (const auto& expedition : manager->expeditionDatas)
      open.push_back(expedition && !expedition->inDevelopment &&
                     LevelManager::CheckLevelUnlocked(expedition->unlockLevelDatas));
  return open;
}

// Marks add up: a due expedition stays due until it is flown or dropped. With {true, false} before
// and {true, true} now, only expedition 1 becomes due; when the campaign waits for stars,
// expedition 0 does too, unless it has been flown.
void CampaignPilot::NoteDueExpeditions(const std::vector<bool>& unlockedBefore, bool waitingForStars) {
  const std::vector<bool> now = ExpeditionsUnlockedNow();
  due_.resize(now.size(), false);
  flown_.resize(now.size(), false);
  for (size_t j = 0; j < now.size(); ++j) {
    // An index beyond the end of the earlier snapshot counts as locked before, so an empty
    // snapshot makes everything open now look newly opened.
    const bool opened = now[j] && (j >= unlockedBefore.size() || !unlockedBefore[j]);
    if (!flown_[j] && now[j] && (opened || waitingForStars)) due_[j] = true;
  }
}

// Follows a flight through three stages spread over many frames: the first controller seen opens
// the record, its end fills the result, and the return to the menu completes and prints it.
// expeditionOpen_ and expeditionLinePending_ hold the stage, because the controller is gone before
// the last one.
void CampaignPilot::FollowExpedition() {
  ExpeditionController* run = ExpeditionController::instance();
  if (run && run != expedition_.Get() && run->expeditionData) {
    expedition_ = run;
    // A continue reloads the scene: the run is the one flown since its first load.
    if (!expeditionOpen_) {
      expeditionOpen_ = true;
      expeditionId_ = run->expeditionData->id;
      expeditionCreditsBefore_ = PlayerData::current.credits;
      expeditionSimStart_ = engine::Engine::Current().time().time;
      expeditionWallStart_ = WallNow();
      expeditionContract_ = ExpeditionManager::CurrentContract;
      unlockedAtRunStart_ = ExpeditionsUnlockedNow();
      // flown_ gets its size in NoteDueExpeditions, so it is empty until that has run once and the
      // bounds check then skips the marking.
      if (expeditionId_ >= 0 && size_t(expeditionId_) < flown_.size()) {
        flown_[size_t(expeditionId_)] = true;
        due_[size_t(expeditionId_)] = false;
      }
    }
  }
  // The autopilot flying is progress, however long the run lasts.
  if (run && expeditionOpen_ && !run->Ended()) lastProgress_ = engine::Engine::Current().time().unscaledTime;
  // Score, waves and time are read here while the controller still exists. The pending flag keeps
  // later frames from filling the result again.
  if (run && expeditionOpen_ && run->Ended() && !expeditionLinePending_) {
    expeditionLinePending_ = true;
    ExpeditionRunResult& r = expeditionResult_;
    r = {};
    r.finished = true;
    r.waves = run->totalWaveCount;
    r.scorePercentage = run->GetScorePercentage();
    r.runSeconds = run->Timer;
    r.succeedWaveCount = run->expeditionData ? run->expeditionData->succeedWaveCount : 0;
    r.contractDone = ContractProgress::Completed;  // the progress is emptied on leaving
    r.simSeconds = engine::Engine::Current().time().time - expeditionSimStart_;
    r.wallSeconds = WallNow() - expeditionWallStart_;
    lastProgress_ = engine::Engine::Current().time().unscaledTime;
  }
  // Back in the menu: the reward booked, the next contract chosen and its wait started.
  if (!run && expeditionLinePending_ && UI_MainMenu::Instance()) {
    expeditionLinePending_ = false;
    expeditionOpen_ = false;
    ++expeditionRuns_;
    ExpeditionRunResult& r = expeditionResult_;
    // Taken only now because the reward is booked on leaving; at the end of the flight the
    // difference would miss it.
    r.creditsEarned = PlayerData::current.credits - expeditionCreditsBefore_;
    ReadExpeditionOutcome(expeditionId_, expeditionContract_.get(), r);
    if (print) print(ExpeditionResultJson(r, expeditionId_, seed));
    // An expedition's score may open the next expedition.
    NoteDueExpeditions(unlockedAtRunStart_, false);
    unlockedAtRunStart_.clear();
  }
}

// Expects a live GameController, which FollowGame has checked. The order matters: the outcome is
// read against the values stored at the start, the line is printed, and only then does the new
// plan decide whether the campaign goes on.
void CampaignPilot::EndRun() {
  runOpen_ = false;
  ++runs_;
  lastProgress_ = engine::Engine::Current().time().unscaledTime;
  const GameController& game = *GameController::instance();
  MissionRunResult result;
  result.finished = true;
  result.victory = game.levelCompleted;
  result.simSeconds = engine::Engine::Current().time().time - runSimStart_;
  result.wallSeconds = WallNow() - runWallStart_;
  result.frames = runFrames_;
  ReadMissionOutcome(watch_, startCheckpoint_, creditsBefore_, result);
  if (print) print(MissionResultJson(result, LevelManager::currentLevel->levelID, seed));

  const CampaignStep step = Plan(*content);
  // Waiting for stars: the newest unlocked mission is won, the one after it asks more stars.
  const auto& levels = PlayerData::current.levelDatas;
  // For example, with mission index 4 completed, index 5 locked, 12 stars needed and 10 owned,
  // this is true. The test for more than 0 keeps the lookup of the mission before it from using a
  // negative index, as lockedLevelID is -1 when nothing is locked.
  const bool waitingForStars = step.kind == CampaignStep::Kind::Play && step.lockedLevelID > 0 &&
                               size_t(step.lockedLevelID) < levels.size() &&
                               levels[size_t(step.lockedLevelID) - 1].completed && step.starsNeeded > step.starsOwned;
  if (result.victory) NoteDueExpeditions(unlockedAtRunStart_, waitingForStars);
  // FollowGame takes a new snapshot only when this is empty, so it must be cleared for the next
  // run to compare against its own start.
  unlockedAtRunStart_.clear();
  if (step.kind == CampaignStep::Kind::Complete)
    Finish("complete", step, "");
  else if (step.kind == CampaignStep::Kind::Stuck)
    Finish("stuck", step, step.reason);
  else if (runs_ >= maxRuns)
    Finish("stuck", step, "the bound of " + std::to_string(maxRuns) + " runs was reached");
}

// Sets finished_ before anything else and lifts a finger that is still down, so no press is left
// hanging in the input. The summary is skipped when no print function is set.
void CampaignPilot::Finish(const std::string& outcome, const CampaignStep& step, const std::string& reason) {
  finished_ = true;
  if (down_) engine::Engine::Current().input().Push({engine::PointerAction::Up, kFinger, fingerAt_});
  down_ = false;
  if (!print) return;
  char line[1024];
  int n = std::snprintf(line, sizeof line,
                        "{\"campaign\": \"%s\", \"seed\": %llu, \"missionsCompleted\": %d, \"missions\": %zu, "
                        "\"stars\": %d, \"credits\": %d, \"runs\": %d, \"expeditionRuns\": %d, \"simSeconds\": %.1f, "
                        "\"wallSeconds\": %.2f",
                        outcome.c_str(), static_cast<unsigned long long>(seed), MissionsCompleted(),
                        PlayerData::current.levelDatas.size(), TotalStars(), PlayerData::current.credits, runs_,
                        expeditionRuns_, engine::Engine::Current().time().unscaledTime, WallNow() - wallStart_);
  // The object is left open here; the locked and reason fields may follow, and the closing brace
  // is added at the very end. A negative count from snprintf becomes an empty text.
  std::string text(line, size_t(std::max(0, n)));
  if (outcome != "complete") {
    // Mission numbers are printed from 1 while IDs count from 0, so locked ID 5 appears as mission
    // 6.
    if (step.lockedLevelID >= 0) {
      std::snprintf(line, sizeof line, ", \"locked\": {\"mission\": %d, \"starsNeeded\": %d, \"starsOwned\": %d}",
                    step.lockedLevelID + 1, step.starsNeeded, step.starsOwned);
      text += line;
    }
    std::string quoted;
    // Quotes and backslashes get a backslash in front, since either one would otherwise break the
    // JSON string.
    for (char c : reason) quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    text += ", \"reason\": \"" + quoted + "\"";
  }
  print(text + "}");
}

// The order is the priority: the privacy window comes before any scene, and the menu is considered
// only when neither an expedition nor a mission controller exists. An empty result means wait and
// ask again next frame.
std::optional<CampaignPilot::Target> CampaignPilot::NextTarget() {
  // The data-privacy window of the very first start: answered as a player would, by continuing.
  if (OptOutHandler* privacy = OpenPrivacyWindow()) return Target{privacy->continueButton, "privacy continue"};
  if (ExpeditionController::instance()) return ExpeditionGameTarget();
  if (const GameController* game = GameController::instance()) {
    if (!game->gameStop || game->reloading) return std::nullopt;
    const MissionHud* hud = MissionHudOf(*game);
    if (!hud) return std::nullopt;
    if (game->levelCompleted) {
      const UI_Victory* victory = hud->victory.Get();
      if (victory && victory->Displayed()) return Target{victory->continueButton, "victory continue"};
      return std::nullopt;
    }
    const UI_GameOver* over = hud->gameOver.Get();
    if (!over || !over->Displayed()) return std::nullopt;
    // The continue button counts as offered only while its container is active; otherwise restart
    // is the one way on from a defeat.
    const bool offered = over->adContainer && over->adContainer->activeSelf();
    return offered ? Target{over->continueButton, "game over continue"} : Target{over->restartButton, "restart"};
  }
  return MenuTarget();
}

// Returns one step at a time towards the wanted mission: whatever is in the way is closed first,
// and the next call looks at the screen that results. It can also end the campaign, when there is
// nothing left to play before any run has ended.
std::optional<CampaignPilot::Target> CampaignPilot::MenuTarget() {
  UI_MainMenu* menu = UI_MainMenu::Instance();
  UI_MapMenu* map = UI_MapMenu::instance();
  if (!menu || !map) return std::nullopt;
  const CampaignStep step = Plan(*content);
  if (step.kind != CampaignStep::Kind::Play) {
    Finish(step.kind == CampaignStep::Kind::Complete ? "complete" : "stuck", step, step.reason);
    return std::nullopt;
  }
  if (runs_ >= maxRuns) {
    Finish("stuck", step, "the bound of " + std::to_string(maxRuns) + " runs was reached");
    return std::nullopt;
  }
  // A notice in the way is closed first.
  if (map->infoWindow && map->infoWindow->block && map->infoWindow->block->activeInHierarchy())
    return Target{map->infoWindow->closeButton, "close notice"};
  // An expedition run's line waits for the menu's first frames (the reward is booked on leaving).
  if (expeditionLinePending_) return std::nullopt;
  if (menu->lastPanel() != UI_MainMenu::PanelName::Map) return Target{menu->mapButton, "map"};
  if (map->selecting) return std::nullopt;
  // Due expeditions go before the planned mission, lowest index first. ExpeditionTarget may clear
  // the mark and return nothing, which costs a frame before the next one is tried.
  for (size_t j = 0; j < due_.size(); ++j)
    if (due_[j]) return ExpeditionTarget(int(j));
  UI_ExpeditionMenu* panel = map->expeditionMenu.Get();
  if (panel && panel->panelOpened) return Target{panel->closeExpeditionButton, "close expedition"};
  if (size_t(step.levelID) >= map->missionSelections.size()) return std::nullopt;
  UI_LevelSelection* marker = map->missionSelections[size_t(step.levelID)].LevelSelection.Get();
  if (!marker || !marker->levelButton) return std::nullopt;
  // A card that is open for another mission has to be closed before the right marker can be
  // touched.
  if (map->selectLevel) {
    if (map->currentLevelSelection.Get() == marker) return Target{map->playButton, "play"};
    return Target{map->closeButton, "close card"};
  }
  // Bring the marker into view, then touch it.
  if (DragIntoView(*marker->levelButton)) return std::nullopt;
  return Target{marker->levelButton, "mission " + std::to_string(step.levelID + 1)};
}

// In view means that the control's centre lies between 20% and 80% of the screen height. A control
// without a screen box gives false, and TouchTarget then waits because it finds no box either.
bool CampaignPilot::DragIntoView(const UI_Touch& touch) {
  const auto box = ScreenBoxOf(touch);
  const engine::Screen& screen = engine::Engine::Current().screen();
  if (!box) return false;
  const float low = float(screen.height) * 0.2f, high = float(screen.height) * 0.8f;
  const float middle = box->center().y;
  if (middle >= low && middle <= high) return false;
  DragChart(float(screen.height) * 0.5f - middle);
  return true;
}

// MenuTarget has already checked that the map exists. Clearing due_ on the ways out that cannot
// launch keeps the campaign from returning to this expedition forever.
std::optional<CampaignPilot::Target> CampaignPilot::ExpeditionTarget(int expedition) {
  UI_MapMenu* map = UI_MapMenu::instance();
  UI_ExpeditionMenu* panel = map->expeditionMenu.Get();
  const size_t j = size_t(expedition);
  UI_ExpeditionSelection* marker = j < map->expeditionSelections.size() ? map->expeditionSelections[j].Get() : nullptr;
  if (!panel || !marker || !marker->touch || !marker->unlocked()) {
    due_[j] = false;  // not on this chart, or not open after all: the campaign goes on without it
    return std::nullopt;
  }
  if (map->selectLevel) return Target{map->closeButton, "close card"};
  // Dropping the mark leaves flown_ false, so a later victory can make the expedition due again
  // while the campaign waits for stars.
  if (panel->panelOpened && panel->currentExpeditionID == expedition) {
    if (panel->canLaunchExpedition) return Target{panel->playExpeditionButton, "launch"};
    // Its contract waits: flown another time.
    due_[j] = false;
    return Target{panel->closeExpeditionButton, "close expedition"};
  }
  // The panel covers the bottom of the chart: closed before the chart is dragged.
  if (panel->panelOpened) return Target{panel->closeExpeditionButton, "close expedition"};
  if (DragIntoView(*marker->touch)) return std::nullopt;
  return Target{marker->touch, "expedition " + std::to_string(expedition + 1)};
}

// The caller must have found a controller, as run is used without a check.
std::optional<CampaignPilot::Target> CampaignPilot::ExpeditionGameTarget() {
  const ExpeditionController* run = ExpeditionController::instance();
  if (!run->Ended()) return std::nullopt;  // the autopilot flies
  const ExpeditionMode* mode = ExpeditionModeOf(*run);
  const UI_Expedition* screen = mode ? mode->hud.expedition.Get() : nullptr;
  if (!screen) return std::nullopt;
  const UI_WindowBlock* exit = screen->exitExpeditionWindow.Get();
  // The confirmation is tested before the home button, which may still be active behind the
  // window; touching home again would not confirm the exit.
  if (exit && exit->block && exit->block->activeInHierarchy()) return Target{screen->confirmExitButton, "confirm exit"};
  if (screen->homeButton && screen->homeButton->gameObject().activeInHierarchy())
    return Target{screen->homeButton, "home"};
  return std::nullopt;
}

void CampaignPilot::DragChart(float pixels) {
  // A slow drag from the middle of the screen (no fling), at most half a screen a gesture.
  engine::Engine& e = engine::Engine::Current();
  const engine::Screen& screen = e.screen();
  const float limit = float(screen.height) * 0.4f;
  pixels = std::clamp(pixels, -limit, limit);
  // The path is centred on the middle of the screen. On a height of 1000, a marker at 900 asks for
  // -400 pixels: the finger starts at 700 and moves -20 a frame to 300. A marker further away is
  // clamped to the same 400 and needs another drag.
  fingerAt_ = {float(screen.width) * 0.5f, float(screen.height) * 0.5f - pixels * 0.5f};
  e.input().Push({engine::PointerAction::Down, kFinger, fingerAt_});
  down_ = true;
  dragSteps_ = 20;
  dragStep_ = pixels / float(dragSteps_);
}

// Called each frame with the wanted control, it presses only after that control has stayed in
// place for kSettleSeconds. Losing the screen box starts the wait over.
void CampaignPilot::TouchTarget(const Target& target) {
  UI_Touch* touch = target.touch.Get();
  const auto box = touch ? ScreenBoxOf(*touch) : std::nullopt;
  const double now = engine::Engine::Current().time().unscaledTime;
  if (!box) {
    waiting_.Reset();
    return;
  }
  const engine::Vec2 at = box->center();
  // The position is compared with the one where the wait began, not with the last frame's, so a
  // slow slide adds up and restarts the wait once it exceeds one pixel.
  if (touch != waiting_.Get() || glm::distance(at, waitingAt_) > 1.0f) {
    waiting_ = touch;
    waitingAt_ = at;
    since_ = now;
    return;
  }
  if (now - since_ < kSettleSeconds) return;
  fingerAt_ = at;
  engine::Engine::Current().input().Push({engine::PointerAction::Down, kFinger, at});
  down_ = true;
  // No drag steps means that the next update lifts the finger, which makes this a tap. Resetting
  // waiting_ makes the same control settle again before a second tap.
  dragSteps_ = 0;
  waiting_.Reset();
}

}  // namespace Korvel
