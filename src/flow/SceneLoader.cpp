/*
 * Accepts one scene change at a time and runs it as a process that drives the panels, the progress
 * bar and the fades. The static LoadScene checks the request and sets the busy flag, and
 * LoadProcess does the waiting and loading. SceneStart, called on each sceneLoaded event, clears
 * the flag and sets the background picture.
 */
#include "flow/SceneLoader.h"

#include <algorithm>

#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "ui/toolkit/UI_ScreenFader.h"

namespace Korvel {

namespace {
// Without a loader: the engine's own scene change clears the flag. Subscribed once per engine.
bool fallbackSubscribed = false;
}  // namespace

engine::Ref<SceneLoader> SceneLoader::instance_;
const bool SceneLoader::reset_ = engine::Engine::RegisterClassReset([] {
  instance_.Reset();
  isLoadingScene_ = false;
  backgroundId = 0;
  OnLaunchGame.Clear();
  fallbackSubscribed = false;
});

void SceneLoader::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  Show(loadingPanel, false);
  Show(launcherPanel, false);
  Show(canvas, true);
}

void SceneLoader::Start() {
  SceneStart();
  engine::Engine::Current().sceneLoaded.Subscribe(this, [this](const std::string&) { SceneStart(); });
}

void SceneLoader::SceneStart() {
  isLoadingScene_ = false;
  if (backgroundSprites.empty()) return;
  // The index is static and advances after use: three pictures are shown as 0, 1, 2, then 0 again.
  // An index out of range falls back to 0.
  if (backgroundId < 0 || size_t(backgroundId) >= backgroundSprites.size()) backgroundId = 0;
  if (backgroundImage) backgroundImage->SetSprite(backgroundSprites[size_t(backgroundId)]);
  backgroundId = size_t(backgroundId) + 1 >= backgroundSprites.size() ? 0 : backgroundId + 1;
}

bool SceneLoader::LoadScene(const std::string& scene, float delay) {
  if (isLoadingScene_) return false;
  engine::Engine& e = engine::Engine::Current();
  if (!e.HasScene(scene)) {
    engine::log::Error("SceneLoader: no scene named \"", scene, "\" to load");
    return false;
  }
  // Set before the process starts, so a second request made during the delay is already refused.
  isLoadingScene_ = true;
  SceneLoader* loader = instance();
  if (!loader) {
    if (!fallbackSubscribed) e.sceneLoaded.Subscribe([](const std::string&) { isLoadingScene_ = false; });
    fallbackSubscribed = true;
    e.LoadScene(scene);
    return true;
  }
  loader->StartProcess(loader->LoadProcess(scene, delay));
  if (loader->uiTips) loader->uiTips->ShowTip();
  return true;
}

// The scene name is taken by value because the process outlives the call; a reference could dangle
// across the waits.
engine::Process SceneLoader::LoadProcess(std::string scene, float delay) {
  if (delay > 0) co_await engine::WaitRealtime(delay);
  Show(loadingPanel, !isLauncher);
  Show(launcherPanel, isLauncher);
  UI_ScreenFader::FadeIn(0.5f);
  SetProgress(0);
  co_await engine::WaitRealtime(0.5f);

  std::shared_ptr<engine::SceneLoadOperation> load = engine::Engine::Current().LoadSceneAsync(scene);
  if (!load) {  // the name was checked when asked; a scene taken away since ends the load here
    isLoadingScene_ = false;
    co_return;
  }
  // Held back so the new scene cannot take over before the full bar and the fade to black have
  // run.
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    if (load->progress() >= 0.9f) {
      SetProgress(1);
      co_await engine::WaitRealtime(1);
      UI_ScreenFader::FadeOut(0.5f);
      co_await engine::WaitRealtime(0.5f);
      UI_ScreenFader::FadeIn(1);
      load->allowSceneActivation = true;
      SetProgress(1);
      // The scene activates at the end of a later frame; the full bar and fades are not
      // replayed while it does.
      while (!load->isDone()) co_await engine::NextFrame();
    } else {
      SetProgress(std::clamp(load->progress(), 0.0f, 1.0f));
      co_await engine::NextFrame();
    }
  }

  // The flag chose the panel at the start, so it must keep its value until here to hide the same
  // one. It is cleared before the event, so a load started by a handler uses the ordinary loading
  // panel.
  if (isLauncher) {
    isLauncher = false;
    Show(launcherPanel, false);
    OnLaunchGame.Invoke();
  } else {
    Show(loadingPanel, false);
  }
}

void SceneLoader::SetProgress(float fill) {
  if (progressImage) progressImage->SetFillAmount(fill);
}

void SceneLoader::Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace Korvel
