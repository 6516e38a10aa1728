#pragma once
// The pooled effects the asteroids, crystals and probes take: AsteroidTrail, AsteroidExplosion,
// AsteroidFlame, CrystalTrail, CrystalExplosion and ProbeExplosion (VFX pools) and Electric (an
// effect pool). Called by RegisterObstacleTemplates; on its own only where a scene has these
// effects without the obstacles.
//
// Trails and the flame and spark followers carry a ManualDisable (they die out after they are
// told to stop); explosions carry an AutoDisable. Trails and explosions carry a
// ComplexParticleTool, and every child of theirs an emitter.
namespace Korvel {

class GamePool;

// Without visuals (headless runs) each effect has a single emitter that emits nothing.
void RegisterObstacleEffectTemplates(GamePool& pools, bool visuals = true);

}  // namespace Korvel
