#pragma once
// The pooled effects of the game scene: the trails and explosions of the asteroids, crystals and
// probes (AsteroidTrail, AsteroidExplosion, CrystalTrail, CrystalExplosion, ProbeExplosion), and
// through RegisterHazardEffectTemplates the damage and impact effects and the weapons' small
// effects (effects/HazardEffectTemplates.h): every VFXName and EffectName. Called by
// RegisterObstacleTemplates; on its own only where a scene has these effects without the
// obstacles.
//
// Trails carry a ManualDisable (they die out after they are told to stop); explosions carry an
// AutoDisable. Trails and explosions carry a ComplexParticleTool, and every child of theirs an
// emitter.
namespace Korvel {

class GamePool;

// Without visuals (headless runs) each effect has a single emitter that emits nothing.
void RegisterObstacleEffectTemplates(GamePool& pools, bool visuals = true);

}  // namespace Korvel
