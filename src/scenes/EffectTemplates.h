#pragma once
// The effect pools of the game scene that the obstacle kinds do not bring with their own
// templates: the laser impact, the missile trail, the energy explosion, and plain emitters for the
// hazards' damage effects (shock wave, burn flame, electric damage, missile explosion).
namespace Korvel {

class GamePool;

// Adds each of these pools unless the pool set already lists that name, so call it after the
// obstacle kinds have registered theirs.
void AddEffectPools(GamePool& pool, bool visuals);

}  // namespace Korvel
