#include "ui/ingame/UI_Pause.h"

#include "economy/Ads_Manager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "flow/GameModeController.h"
#include "mission/LevelProgress.h"
#include "ui/menus/UI_Settings.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

void UI_Pause::Start() {
  if (container) container->SetActive(false);
  if (homeBlock) homeBlock->SetActive(false);
  isPaused = false;
  // A scene left from the pause window (a restart) comes back unpaused; one loaded behind a
  // continue's advert video stands still until the video ends.
  if (!Ads_Manager::IsVideoPlaying()) engine::Engine::Current().time().timeScale = 1;
  if (pauseButton) pauseButton->TouchEvent.Subscribe(this, [this] { TogglePause(); });
  if (resumeButton) resumeButton->TouchEvent.Subscribe(this, [this] { Resume(); });
  if (homeButton) homeButton->TouchEvent.Subscribe(this, [this] { Home(); });
  if (restartButton) restartButton->TouchEvent.Subscribe(this, [this] { RestartMission(); });
  // The settings button is offered where the scene has a settings screen.
  if (optionButton) {
    optionButton->gameObject().SetActive(UI_Settings::Instance() != nullptr);
    optionButton->TouchEvent.Subscribe(this, [this] { OpenSettings(); });
  }
}

void UI_Pause::Update() {
  if (loadingHome || restarting_) return;
  if (!engine::Engine::Current().input().GetKeyDown(engine::Input::KeyEscape)) return;
  // The settings screen over the window takes the back key for itself.
  if (UI_Settings* settings = UI_Settings::Instance(); settings && settings->OwnsBackKey()) return;
  // Back closes the window when it is open, and opens it while the pause button is offered.
  if (isPaused || PauseButtonActive()) TogglePause();
}

void UI_Pause::ActivePauseButton(bool active) {
  pauseButtonActive_ = active;
  if (pauseButton) pauseButton->gameObject().SetActive(active);
}

bool UI_Pause::PauseButtonActive() const { return pauseButtonActive_; }

void UI_Pause::TogglePause() {
  if (container && !container->activeSelf()) container->SetActive(true);
  isPaused = !isPaused;
  engine::Engine::Current().time().timeScale = isPaused ? 0.0f : 1.0f;
  if (panelAnim) UI_Tool::AnimOpen(*panelAnim, isPaused);
  // Without an animation the window simply shows while paused.
  if (!panelAnim && container) container->SetActive(isPaused);
}

void UI_Pause::Resume() {
  if (isPaused) TogglePause();
}

void UI_Pause::OpenSettings() {
  if (UI_Settings* settings = UI_Settings::Instance()) settings->OpenSettings();
}

void UI_Pause::Home() {
  if (loadingHome) return;
  loadingHome = true;
  if (homeBlock) homeBlock->SetActive(true);
  if (GameModeController* mode = GameModeController::Instance()) mode->LoadHome();
}

// The game-over screen's restart, from the pause window: the progress goes back to the
// beginning and the game scene loads again (in real time, the game stays paused meanwhile).
void UI_Pause::RestartMission() {
  if (loadingHome || restarting_) return;
  restarting_ = true;
  if (homeBlock) homeBlock->SetActive(true);
  if (LevelProgress* progress = LevelProgress::instance()) progress->ResetProgress();
  if (GameModeController* mode = GameModeController::Instance()) mode->ReloadGame();
}

}  // namespace Korvel
