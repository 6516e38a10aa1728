#pragma once
// The launcher scene ("Launcher"), where every start of the game begins: the splash screen and
// the launcher that creates the persistent root from its template, loads the records and moves
// on to the menu (or, on the very first start, straight into mission 1). A gated build adds the
// access gate, shown when the splash ends.
#include <memory>

namespace engine {
class Engine;
class Scene;
class SoundBank;
}  // namespace engine

namespace Korvel {

struct Content;

struct LauncherSceneSettings {
  bool gated = false;  // the launch waits behind the access gate's password
  // The persistent root's sound managers play this bank (none: headless, sounds only counted).
  const engine::SoundBank* sounds = nullptr;
  // The game scene with its models and particle emitters (off for headless runs).
  bool visuals = true;
};

void BuildLauncherScene(engine::Scene& scene, std::shared_ptr<const Content> content,
                        const LauncherSceneSettings& settings);
// Registers the three scenes: "Launcher", "Menu" (the mission list) and "Game".
void RegisterGameScenes(engine::Engine& engine, std::shared_ptr<const Content> content,
                        const LauncherSceneSettings& settings);

}  // namespace Korvel
