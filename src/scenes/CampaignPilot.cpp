#include "scenes/CampaignPilot.h"

#include <chrono>
#include <cstdio>

#include "core/PlayerData.h"
#include "core/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "flow/OptOutHandler.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "scenes/ControlLookup.h"
#include "scenes/HudAssembly.h"
#include "scenes/MissionRun.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/menus/UI_LevelSelection.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

namespace {

double WallNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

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
  if (wallStart_ < 0) {
    wallStart_ = WallNow();
    lastProgress_ = now;
  }
  // A tap lifts on the frame after it went down; a drag moves one step a frame, then lifts.
  if (down_) {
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
  if (finished_) return;
  if (runOpen_) ++runFrames_;
  if (now - lastProgress_ > kStallSeconds) {
    const CampaignStep step = Plan(*content);
    Finish("stuck", step, "the pilot found nothing to touch for " + std::to_string(int(kStallSeconds)) + " s");
    return;
  }
  if (std::optional<Target> target = NextTarget()) TouchTarget(*target);
}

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
  }
  if (game) watch_.Follow(game);
  if (game && runOpen_ && game->gameStop && !game->reloading) EndRun();
}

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
  if (step.kind == CampaignStep::Kind::Complete)
    Finish("complete", step, "");
  else if (step.kind == CampaignStep::Kind::Stuck)
    Finish("stuck", step, step.reason);
  else if (runs_ >= maxRuns)
    Finish("stuck", step, "the bound of " + std::to_string(maxRuns) + " runs was reached");
}

void CampaignPilot::Finish(const std::string& outcome, const CampaignStep& step, const std::string& reason) {
  finished_ = true;
  if (down_) engine::Engine::Current().input().Push({engine::PointerAction::Up, kFinger, fingerAt_});
  down_ = false;
  if (!print) return;
  char line[1024];
  int n = std::snprintf(line, sizeof line,
                        "{\"campaign\": \"%s\", \"seed\": %llu, \"missionsCompleted\": %d, \"missions\": %zu, "
                        "\"stars\": %d, \"credits\": %d, \"runs\": %d, \"simSeconds\": %.1f, \"wallSeconds\": %.2f",
                        outcome.c_str(), static_cast<unsigned long long>(seed), MissionsCompleted(),
                        PlayerData::current.levelDatas.size(), TotalStars(), PlayerData::current.credits, runs_,
                        engine::Engine::Current().time().unscaledTime, WallNow() - wallStart_);
  std::string text(line, size_t(std::max(0, n)));
  if (outcome != "complete") {
    if (step.lockedLevelID >= 0) {
      std::snprintf(line, sizeof line, ", \"locked\": {\"mission\": %d, \"starsNeeded\": %d, \"starsOwned\": %d}",
                    step.lockedLevelID + 1, step.starsNeeded, step.starsOwned);
      text += line;
    }
    std::string quoted;
    for (char c : reason) quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    text += ", \"reason\": \"" + quoted + "\"";
  }
  print(text + "}");
}

std::optional<CampaignPilot::Target> CampaignPilot::NextTarget() {
  // The data-privacy window of the very first start: answered as a player would, by continuing.
  if (OptOutHandler* privacy = OpenPrivacyWindow()) return Target{privacy->continueButton, "privacy continue"};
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
    const bool offered = over->adContainer && over->adContainer->activeSelf();
    return offered ? Target{over->continueButton, "game over continue"} : Target{over->restartButton, "restart"};
  }
  return MenuTarget();
}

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
  if (menu->lastPanel() != UI_MainMenu::PanelName::Map) return Target{menu->mapButton, "map"};
  if (map->selecting) return std::nullopt;
  if (size_t(step.levelID) >= map->missionSelections.size()) return std::nullopt;
  UI_LevelSelection* marker = map->missionSelections[size_t(step.levelID)].LevelSelection.Get();
  if (!marker || !marker->levelButton) return std::nullopt;
  if (map->selectLevel) {
    if (map->currentLevelSelection.Get() == marker) return Target{map->playButton, "play"};
    return Target{map->closeButton, "close card"};
  }
  // Bring the marker into view, then touch it.
  const auto box = ScreenBoxOf(*marker->levelButton);
  const engine::Screen& screen = engine::Engine::Current().screen();
  if (box) {
    const float low = float(screen.height) * 0.2f, high = float(screen.height) * 0.8f;
    const float middle = box->center().y;
    if (middle < low || middle > high) {
      DragChart(float(screen.height) * 0.5f - middle);
      return std::nullopt;
    }
  }
  return Target{marker->levelButton, "mission " + std::to_string(step.levelID + 1)};
}

void CampaignPilot::DragChart(float pixels) {
  // A slow drag from the middle of the screen (no fling), at most half a screen a gesture.
  engine::Engine& e = engine::Engine::Current();
  const engine::Screen& screen = e.screen();
  const float limit = float(screen.height) * 0.4f;
  pixels = std::clamp(pixels, -limit, limit);
  fingerAt_ = {float(screen.width) * 0.5f, float(screen.height) * 0.5f - pixels * 0.5f};
  e.input().Push({engine::PointerAction::Down, kFinger, fingerAt_});
  down_ = true;
  dragSteps_ = 20;
  dragStep_ = pixels / float(dragSteps_);
}

void CampaignPilot::TouchTarget(const Target& target) {
  UI_Touch* touch = target.touch.Get();
  const auto box = touch ? ScreenBoxOf(*touch) : std::nullopt;
  const double now = engine::Engine::Current().time().unscaledTime;
  if (!box) {
    waiting_.Reset();
    return;
  }
  const engine::Vec2 at = box->center();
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
  dragSteps_ = 0;
  waiting_.Reset();
}

}  // namespace Korvel
