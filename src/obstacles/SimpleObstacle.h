#pragma once
// An obstacle that does not break.
#include "obstacles/Obstacle.h"

namespace Korvel {

class SimpleObstacle : public Obstacle {};

}  // namespace Korvel
