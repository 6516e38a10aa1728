#pragma once
// The menu scene's 3D set behind its screens: the player's ship hovering over the pad of a launch
// bay that floats in space, the hangar turret on the ship, asteroids and crystals drifting past,
// star-dust planes streaming by below and a flickering hologram beside the pad, all seen by the
// perspective camera that the player turns with a finger (MenuCamera) through a touch area on a
// full-screen canvas under every other one.
//
// What the menu scene does with it: hand `menuCamera` to the main menu (UI_MainMenu.menuCamera,
// which switches it off on the map) and the turret's parts to the customization shop (its
// protectionMesh, cannonMesh, pivotMesh and baseMesh).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Scene;
}

namespace Korvel {

class MenuCamera;
class UI_PointerStatus;

struct MenuStageSettings {
  // Without visuals (headless runs) the set has its rig, camera control, touch area and turret
  // parts, but no meshes, scenery, layers, hologram or emitters: nothing would draw them.
  bool visuals = true;
};

struct MenuStage {
  engine::Ref<MenuCamera> menuCamera;
  // The hangar turret (on the ship) and its paintable parts; `turretEngine` is the ring whose
  // glow pulses.
  engine::Ref<engine::GameObject> turret;
  engine::Ref<engine::MeshRenderer> baseMesh, pivotMesh, protectionMesh, cannonMesh, turretEngine;
  engine::Ref<UI_PointerStatus> touchArea;
};

MenuStage BuildMenuStage(engine::Scene& scene, const MenuStageSettings& settings = {});

// The sort order of the stage's canvas: below every screen, which take touches first.
inline constexpr int kMenuStageCanvasOrder = -1000;

}  // namespace Korvel
