#pragma once
// The game scene ("Game") in mission mode: the camera looking down on the play plane, the ship
// with its cannon and health, the wave controller, the score keeper, the obstacle manager, the
// game pool with every pool, the two boundaries, the HUD with its firing area, the end screens
// and the mission controller that ties them together.
#include <memory>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Korvel {

struct Content;

struct GameSceneSettings {
  // Meshes and particle emitters. Headless runs leave them out: nothing draws there, and the
  // simulation does not depend on them.
  bool visuals = true;
};

// Registers the scene's builder with the engine (under SceneReferences::GameScene), and the
// mission list as the menu scene when no menu scene is registered yet.
void RegisterGameScene(engine::Engine& engine, std::shared_ptr<const Content> content, GameSceneSettings settings = {});
void BuildGameScene(engine::Scene& scene, const Content& content, const GameSceneSettings& settings);

}  // namespace Korvel
