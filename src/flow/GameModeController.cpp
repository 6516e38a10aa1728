#include "flow/GameModeController.h"

#include "core/SceneReferences.h"
#include "economy/Ads_Manager.h"
#include "flow/SceneLoader.h"
#include "services/MusicManager.h"
#include "ui/toolkit/UI_ScreenFader.h"

namespace Korvel {

GameMode GameModeController::currentGameMode = GameMode::Mission;
const bool GameModeController::reset_ = engine::Engine::RegisterClassReset([] { currentGameMode = GameMode::Mission; });

void GameModeController::GameModeContainer::Enable(bool enable) const {
  for (const auto& object : gameModeObjects)
    if (object) object->SetActive(enable);
}

void GameModeController::Awake() {
  Singleton::Awake();
  if (!IsInstance()) return;
  for (const GameModeContainer& container : gameModeContainers) container.Enable(container.gameMode == currentGameMode);
}

// The settings screen's credits tab is offered in the menu only; the game scene has no settings
// screen with tabs yet, so there is nothing to switch off here.
void GameModeController::Start() { MusicManager::PlayMusic("game"); }

void GameModeController::ReloadGame() { LoadScene(SceneReferences::GameScene); }

void GameModeController::LoadHome() {
  OnGoHome.Invoke();
  LoadScene(SceneReferences::MenuScene);
}

void GameModeController::LoadScene(const char* scene) {
  if (loadingScene_) return;
  loadingScene_ = true;
  Ads_Manager::HideBanner();
  UI_ScreenFader::FadeOut(kFadeSeconds);
  MusicManager::FadeOutMusic(kMusicFadeSeconds);
  SceneLoader::LoadScene(scene, kLoadDelaySeconds);
}

}  // namespace Korvel
