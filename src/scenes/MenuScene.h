#pragma once
// The menu scene ("Menu"): the 3D set behind it (MenuStage: the ship on show, the orbiting
// camera), and the menu's screens in the
// shared look: the top bar (back button, credits, fuel units, the corporation corner), the start
// panel with its button column and the dashboard that slides over it, the mission map (a winding
// chart of markers and links, the detail card, the notices) and the customization panel with the
// turret-skin shop (previewed on the hangar turret); the main menu that switches them, the menu
// launcher (GameMenu) that starts a run from the map, the notice banner over every panel, and
// each panel's open and close sounds. When the player's progress cannot be loaded or saved, a notice in red says so on
// the start panel.
#include <memory>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Korvel {

struct Content;

// Without visuals (headless runs) the 3D set behind the menu has its camera control and touch
// area but nothing to draw.
void BuildMenuScene(engine::Scene& scene, std::shared_ptr<const Content> content, bool visuals = true);
// Registers the scene under SceneReferences::MenuScene.
void RegisterMenuScene(engine::Engine& engine, std::shared_ptr<const Content> content, bool visuals = true);

}  // namespace Korvel
