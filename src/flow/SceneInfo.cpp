/*
 * Tracks the current and previous scene names by shifting them on each sceneLoaded event.
 */
#include "flow/SceneInfo.h"

#include "core/Singleton.h"

namespace Korvel {

engine::Ref<SceneInfo> SceneInfo::instance_;
const bool SceneInfo::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void SceneInfo::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  engine::Engine& e = engine::Engine::Current();
  e.sceneLoaded.Subscribe(this, [this](const std::string& name) { SceneLoaded(name); });
  currentScene_ = lastScene_ = e.activeScene().name();
}

void SceneInfo::SceneLoaded(const std::string& name) {
  // The old name moves first: going from Menu to Game leaves Menu here and Game as current.
  lastScene_ = currentScene_;
  currentScene_ = name;
}

}  // namespace Korvel
