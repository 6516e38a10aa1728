#pragma once
// The player's ship in the game scene: hull and health, the laser turret with its launcher and
// beam, and two missile racks.
namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace Korvel {

class Ship;

// Authored values of the ship and its cannon.
struct ShipSettings {
  float maxHealth = 10;
  float turretLimitRight = 80;  // degrees either side of straight ahead
  float turretLimitLeft = 80;
};

Ship& BuildShip(engine::Scene& scene, bool visuals, const ShipSettings& settings = {});

// The ship as the menu shows it: the hull and the missile racks' models where the game's ship
// carries them, and nothing that acts (no health, weapons, volumes or moves). The cannon's place
// is left for the caller's model: `cannonMount` sits where the game's cannon model sits. Without
// visuals the objects are there without their meshes.
struct DisplayShip {
  engine::GameObject* root = nullptr;
  engine::Transform* cannonMount = nullptr;
};
DisplayShip BuildDisplayShip(engine::Scene& scene, bool visuals);

}  // namespace Korvel
