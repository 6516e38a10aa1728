#pragma once
// The player's ship in the game scene: hull and health, the laser turret with its launcher and
// beam, and two missile racks.
namespace engine {
class Scene;
}

namespace Korvel {

class Ship;

// Authored values of the ship and its cannon.
struct ShipSettings {
  float maxHealth = 10;
  float turretLimitRight = 80;  // degrees either side of straight ahead
  float turretLimitLeft = 80;
};

Ship& BuildShip(engine::Scene& scene, bool visuals, const ShipSettings& settings = {});

}  // namespace Korvel
