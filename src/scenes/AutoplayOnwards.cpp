/*
 * Works out which control of the current screen should be touched next and presses it once the
 * same control has been the answer for the whole wait. The choice is made afresh on every update
 * from the live controllers and menus, so the only state kept between frames is the control waited
 * on and the time it first came up. A null answer means there is nothing to press yet, and it also
 * drops the wait in progress. The function at the end puts this component on the same object as
 * the autopilot, which plays the missions themselves.
 */
#include "scenes/AutoplayOnwards.h"

#include "core/GlobalData.h"
#include "economy/Ads_Manager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "expedition/ExpeditionController.h"
#include "flow/OptOutHandler.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "scenes/Autopilot.h"
#include "scenes/ControlLookup.h"
#include "scenes/ExpeditionAssembly.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_Expedition.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

void AutoplayOnwards::Update() {
  // Unscaled time keeps the wait running when the game's time scale is zero.
  const double now = engine::Engine::Current().time().unscaledTime;
  UI_Touch* next = NextTouch();
  if (next != waiting_.Get()) {
    waiting_ = next;
    since_ = now;
  }
  if (!next || now - since_ < kWaitSeconds) return;
  next->Press();
  // Forgetting the control makes it count as new if it is still the answer on the next update. One
  // that came up at 10 s is pressed at 14 s, then not again until about 18 s, rather than on every
  // frame.
  waiting_.Reset();
}

// The order decides: the privacy window comes before everything, and a live expedition or mission
// settles the answer even when it is null, so the menu is consulted only when neither exists.
UI_Touch* AutoplayOnwards::NextTouch() {
  if (OptOutHandler* privacy = OpenPrivacyWindow()) return privacy->continueButton.Get();  // the first start's
  if (const ExpeditionController* run = ExpeditionController::instance()) return ExpeditionTouch(*run);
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
  return MenuTouch();
}

UI_Touch* AutoplayOnwards::ExpeditionTouch(const ExpeditionController& run) {
  if (!run.Ended() || run.stopping) return nullptr;
  const ExpeditionMode* mode = ExpeditionModeOf(run);
  const UI_Expedition* screen = mode ? mode->hud.expedition.Get() : nullptr;
  if (!screen || !screen->expeditionReportPanel || !screen->expeditionReportPanel->activeInHierarchy()) return nullptr;
  // Leaving a failed expedition or contract asks to confirm.
  if (const UI_WindowBlock* exit = screen->exitExpeditionWindow.Get(); exit && exit->IsOpen())
    return screen->confirmExitButton.Get();
  const GlobalData* global = GlobalData::Instance();
  if (global && global->gameData && global->gameData->premiumVersion) return screen->premiumRetryButton.Get();
  return Ads_Manager::IsVideoAvailable(VideoType::Default) ? screen->continueButton.Get() : screen->homeButton.Get();
}

// Gives one step of the way per call: the map button, a mission's marker, then the card's play
// button. Each is a different control, so each gets its own full wait.
UI_Touch* AutoplayOnwards::MenuTouch() {
  UI_MainMenu* menu = UI_MainMenu::Instance();
  UI_MapMenu* map = UI_MapMenu::instance();
  if (!menu || !map) return nullptr;
  if (menu->lastPanel() != UI_MainMenu::PanelName::Map) return menu->mapButton.Get();
  if (map->selecting) return nullptr;
  if (map->selectLevel) return map->playButton.Get();
  // The mission played last, if it is open; otherwise the furthest one unlocked.
  UI_LevelSelection* pick = nullptr;
  for (const UI_MapMenu::MissionSelection& entry : map->missionSelections) {
    UI_LevelSelection* marker = entry.LevelSelection.Get();
    if (!marker || !marker->initialized() || !marker->playerLevelData().unlocked) continue;
    const auto& last = LevelManager::currentLevel;
    if (last && marker->levelData() && marker->levelData()->levelID == last->levelID) return marker->levelButton.Get();
    // Later entries overwrite earlier ones, so this relies on the list being in mission order.
    // With the first three unlocked and no match, the third marker is taken.
    pick = marker;
  }
  return pick ? pick->levelButton.Get() : nullptr;
}

void AddAutopilot(engine::Engine& engine, bool onwards) {
  engine::GameObject& bot = engine.CreateGameObject("Autopilot");
  bot.AddComponent<Autopilot>();
  if (onwards) bot.AddComponent<AutoplayOnwards>();
  // A second call would add a second bot that also outlives scene loads.
  engine::DontDestroyOnLoad(bot);
}

}  // namespace Korvel
