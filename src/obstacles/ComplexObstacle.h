#pragma once
// An obstacle that breaks: when killed it is replaced by a debris set whose pieces fly apart
// from the point where it was last hit.
#include "obstacles/Obstacle.h"

namespace Korvel {

class ComplexObstacle : public Obstacle {
 public:
  // Authored.
  ObstacleName debrisName = ObstacleName::Ast_M1_Debris;
  float minDebrisVelocity = 15;

  engine::Vec3 lastHitPos{0};

  void Impact(const engine::Vec3& hitPoint) { lastHitPos = hitPoint; }

  void OnEnable() override;
  void Start() override;

 private:
  void Destruction();
};

}  // namespace Korvel
