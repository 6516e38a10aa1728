#pragma once
// The parts every obstacle template shares: tag "Entity", a body that keeps its speed and spin,
// a trigger sphere, hit points, the obstacle component (a breaking one when it has a debris
// set) and its points.
#include <optional>

#include "core/PoolNames.h"

namespace engine {
class GameObject;
}

namespace Korvel {

class Obstacle;

struct ObstacleParts {
  ObstacleName name;
  float hitPoints = 1;
  float damage = 1;  // dealt to whatever it hits
  float mass = 1;
  float radius = 0.5f;
  int score = 0;
  int forceDisableScore = 0;
  std::optional<ObstacleName> debrisName;  // breaks into this set when killed
  float minDebrisVelocity = 15;            // the base speed of that set's pieces
};

// Returns the obstacle component.
Obstacle& AddObstacleParts(engine::GameObject& obj, const ObstacleParts& parts);

}  // namespace Korvel
