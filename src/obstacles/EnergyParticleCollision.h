#pragma once
// The energy particle's contact component. Asteroids recognise it (they start burning on
// contact); its own contacts with the ship and other obstacles come with the hazards.
#include "obstacles/ObstacleCollision.h"

namespace Korvel {

class EnergyParticleCollision : public ObstacleCollision {
 public:
  EnergyParticleCollision() = default;
};

}  // namespace Korvel
