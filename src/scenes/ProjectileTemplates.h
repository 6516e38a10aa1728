#pragma once
// The bullet pools of the game scene.
namespace Korvel {

class GamePool;

// The laser cannon's bullet: a small trigger box moved by its BulletMover, ended by LaserCollision.
void AddProjectilePools(GamePool& pool, bool visuals);

}  // namespace Korvel
