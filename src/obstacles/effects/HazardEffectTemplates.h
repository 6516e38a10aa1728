#pragma once
// The pooled damage and impact effects, and the small effects of the weapons:
//   effects: Wave, EnergyExplosion, BurnFlame, Electric, ElectricDamage, MissileExplosion;
//   VFX:     AsteroidFlame, EnergyExplosion, LaserImpact, MissileTrail.
// A stand-in that the scene registered earlier under one of these names is replaced.
//
// Volumes that must reach the ship (which has no body of its own) sit on a kinematic body.
// Explosions are switched off by their AutoDisable; the flame and spark followers, the shocks
// and the wave switch themselves off.
namespace Korvel {

class GamePool;

void RegisterHazardEffectTemplates(GamePool& pools, bool visuals = true);

}  // namespace Korvel
