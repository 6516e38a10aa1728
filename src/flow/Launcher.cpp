/*
 * Start runs the splash as a process, and LaunchGame follows at its end unless a gate object is
 * set. LaunchGame prepares the records and progress objects, then hands the choice of first scene
 * to SceneLoader. It looks the managers up when it runs, so the global objects have to exist by
 * then.
 */
#include "flow/Launcher.h"

#include "core/PlayerData.h"
#include "core/SceneReferences.h"
#include "core/Singleton.h"
#include "economy/AchievementManager.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "flow/SceneLoader.h"
#include "persistence/DataManager.h"

namespace Korvel {

engine::Ref<Launcher> Launcher::instance_;
const bool Launcher::reset_ = engine::Engine::RegisterClassReset([] {
  instance_.Reset();
  OnRequirePromptPrivacyData.Clear();
});

void Launcher::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  if (splashScreenContainer) splashScreenContainer->SetActive(true);
  if (accessGate) accessGate->SetActive(false);
}

void Launcher::Start() { StartProcess(SplashProcess()); }

engine::Process Launcher::SplashProcess() {
  co_await engine::Wait(splashScreenDuration * 0.5f);
  // With the default duration of 2 this runs after 1 s, leaving another 1 s before LaunchGame.
  if (globalObjectsTemplate) engine::Instantiate(globalObjectsTemplate);
  co_await engine::Wait(splashScreenDuration * 0.5f);
  if (accessGate) {
    if (splashScreenContainer) splashScreenContainer->SetActive(false);
    accessGate->SetActive(true);
    co_return;
  }
  LaunchGame();
}

void Launcher::LaunchGame() {
  if (launched_) {
    engine::log::Warning("LAUNCHER: THE GAME IS ALREADY LAUNCHED");
    return;
  }
  launched_ = true;
  SceneLoader* loader = SceneLoader::instance();
  // LoadProcess picks its panel by this flag, so it is set before LoadScene is called below.
  if (loader) loader->isLauncher = true;
  if (DataManager* data = DataManager::instance()) data->LoadData();
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Init();
  if (levelProgress) engine::Instantiate(levelProgress);
  if (expeditionProgress) engine::Instantiate(expeditionProgress);
  const char* next = SceneReferences::MenuScene;
  if (PlayerData::current.firstLaunch) {
    // Cleared before the events are raised, so their handlers already read false.
    PlayerData::current.firstLaunch = false;
    FirstLaunchEvent.Invoke();
    OnRequirePromptPrivacyData.Invoke();
    next = SceneReferences::GameScene;
  }
  SceneLoader::LoadScene(next, 0);
}

}  // namespace Korvel
