#pragma once
// The bullet pools of the game scene.
namespace Korvel {

class GamePool;

// The laser cannon's bullet (a small trigger box moved by its BulletMover, ended by LaserCollision)
// and the missile, for now a plain bullet of the same kind.
void AddProjectilePools(GamePool& pool, bool visuals);

}  // namespace Korvel
