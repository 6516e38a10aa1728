#include "scenes/AutoplayOnwards.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "mission/GameController.h"
#include "scenes/Autopilot.h"
#include "scenes/HudAssembly.h"
#include "scenes/MissionSelectScene.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

void AutoplayOnwards::Update() {
  const double now = engine::Engine::Current().time().unscaledTime;
  UI_Touch* next = NextTouch();
  if (next != waiting_.Get()) {
    waiting_ = next;
    since_ = now;
  }
  if (!next || now - since_ < kWaitSeconds) return;
  next->Press();
  waiting_.Reset();
}

UI_Touch* AutoplayOnwards::NextTouch() {
  if (const GameController* game = GameController::instance()) {
    if (!game->gameStop || game->reloading) return nullptr;
    const MissionHud* hud = MissionHudOf(*game);
    if (!hud) return nullptr;
    const UI_Victory* victory = hud->victory.Get();
    if (game->levelCompleted) return victory && victory->Displayed() ? victory->continueButton.Get() : nullptr;
    const UI_GameOver* over = hud->gameOver.Get();
    if (!over || !over->Displayed()) return nullptr;
    const bool offered = over->adContainer && over->adContainer->activeSelf();
    return offered ? over->continueButton.Get() : over->restartButton.Get();
  }
  if (engine::GameObject* menu = engine::Engine::Current().Find("Menu"))
    if (const auto* select = menu->GetComponent<MissionSelect>()) return select->playButton.Get();
  return nullptr;
}

void AddAutopilot(engine::Engine& engine, bool onwards) {
  engine::GameObject& bot = engine.CreateGameObject("Autopilot");
  bot.AddComponent<Autopilot>();
  if (onwards) bot.AddComponent<AutoplayOnwards>();
  engine::DontDestroyOnLoad(bot);
}

}  // namespace Korvel
