#pragma once
// One group of identical obstacles of a wave, launched one after another along a spawn line.
#include "core/PoolNames.h"
#include "engine/anim/KeyedCurve.h"
#include "engine/math/Math.h"

namespace Korvel {

struct ObstacleProperty {
  float delay = 0;  // seconds after the previous group's launch started (or the wave started)
  ObstacleName obstacleName = ObstacleName::Ast_S1;
  int number = 0;
  float spawnDelay = 0;      // seconds between two launches of the group
  engine::KeyedCurve curve;  // key time: sideways position; value: depth
  float angle = 0;           // heading in degrees, 0 = +z, 90 = +x
  float speed = 0;
  engine::Vec3 torque{0};
};

}  // namespace Korvel
