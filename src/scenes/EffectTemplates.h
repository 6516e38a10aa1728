#pragma once
// The effect pools of the game scene that the obstacle kinds do not bring with their own
// templates: the laser impact, the missile trail, the energy explosion, and plain emitters for the
// hazards' damage effects (shock wave, burn flame, electric damage, missile explosion).
namespace Korvel {

class GamePool;

void AddEffectPools(GamePool& pool, bool visuals);

}  // namespace Korvel
