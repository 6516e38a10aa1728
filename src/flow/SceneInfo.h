#pragma once
// The current and the previous scene's names, on the persistent root. The main menu reads
// LastScene to know the player is coming back from a game.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class SceneInfo : public engine::Component {
 public:
  SceneInfo() { wantsFrameCalls_ = false; }
  static SceneInfo* Instance() { return instance_.Get(); }

  const std::string& CurrentScene() const { return currentScene_; }
  const std::string& LastScene() const { return lastScene_; }

  void Awake() override;

 private:
  void SceneLoaded(const std::string& name);

  std::string currentScene_;
  std::string lastScene_;
  static engine::Ref<SceneInfo> instance_;
  static const bool reset_;
};

}  // namespace Korvel
