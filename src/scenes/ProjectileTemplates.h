#pragma once
// The bullet pools of the game scene.
namespace Korvel {

class GamePool;

// The laser cannon's bullet (a small trigger box moved by its BulletMover, ended by LaserCollision)
// and the standard missile (held on a turret's launch point, then flown like a bullet; ended by
// MissileCollision, which leaves its explosion).
void AddProjectilePools(GamePool& pool, bool visuals);

}  // namespace Korvel
