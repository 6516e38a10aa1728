/*
 * Prepares the menu scene and hands over to the game scene. Start refreshes the data, then
 * connects both play events to LaunchGame, which checks that the chosen mode has something to play
 * before it commits to leaving.
 */
#include "ui/menus/GameMenu.h"

#include "core/SceneReferences.h"
#include "engine/core/Engine.h"
#include "expedition/ExpeditionManager.h"
#include "flow/GameModeController.h"
#include "flow/SceneLoader.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "services/MusicManager.h"
#include "ui/menus/UI_Settings.h"
#include "ui/toolkit/UI_ScreenFader.h"

namespace Korvel {

// The event is static and outlives the menu object, so its subscribers are dropped through the
// engine's class reset.
const bool GameMenu::reset_ = engine::Engine::RegisterClassReset([] { OnLaunchGame.Clear(); });

void GameMenu::Start() {
  // A new visit: the next mission starts from its beginning.
  if (LevelProgress* progress = LevelProgress::instance()) progress->ResetProgress();
  if (LevelManager* levels = LevelManager::Instance()) levels->UpdateData();
  if (ExpeditionManager* expeditions = ExpeditionManager::Instance()) expeditions->UpdateData();
  // Comes after both UpdateData calls, so the map is set up once they have run.
  if (uiMapMenu) uiMapMenu->Init();
  if (gpgsButton) gpgsButton->SetActive(false);

  if (uiMapMenu) uiMapMenu->PlayMissionEvent.Subscribe(this, [this] { LaunchGame(GameMode::Mission); });
  if (uiExpeditionMenu)
    uiExpeditionMenu->PlayExpeditionEvent.Subscribe(this, [this] { LaunchGame(GameMode::Expedition); });
  if (optionButton)
    optionButton->TouchEvent.Subscribe(this, [] {
      if (UI_Settings* settings = UI_Settings::Instance()) settings->OpenSettings();
    });
  MusicManager::PlayMusic("menu");
  // The credits page is offered in the menu only.
  if (UI_Settings* settings = UI_Settings::Instance()) settings->EnableCredits(true);
}

void GameMenu::LaunchGame(GameMode gameMode) {
  if (launchingGame_) return;
  // Nothing chosen yet (the card's play is only reachable once a mission is): no run to start.
  if (gameMode == GameMode::Mission && !LevelManager::currentLevel) return;
  if (gameMode == GameMode::Expedition &&
      (!ExpeditionManager::CurrentExpedition || !ExpeditionManager::CurrentContract))
    return;
  // Set after the checks, so a refused play can be tried again. Nothing sets it back: the next
  // launch needs a new GameMenu.
  launchingGame_ = true;
  // Recorded before the load is requested, so the mode is in place by the time the game scene
  // comes up.
  GameModeController::currentGameMode = gameMode;
  SceneLoader::LoadScene(SceneReferences::GameScene, GameModeController::kLoadDelaySeconds);
  UI_ScreenFader::FadeOut(GameModeController::kFadeSeconds);
  MusicManager::StopMusic();
  OnLaunchGame.Invoke();
}

}  // namespace Korvel
