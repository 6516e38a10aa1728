#pragma once
// The names of the game's three scenes.
namespace Korvel {

class SceneReferences {
 public:
  static constexpr const char* LauncherScene = "Launcher";
  static constexpr const char* MenuScene = "Menu";
  static constexpr const char* GameScene = "Game";
};

}  // namespace Korvel
