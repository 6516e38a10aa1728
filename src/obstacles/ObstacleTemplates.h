#pragma once
// The authored templates of the asteroids, crystals, probes and hazards, the debris sets, and the
// pooled effects (trails, explosions, flames, sparks, shocks, the shock wave, weapon effects).
//
// How to call it: in the game scene's builder, while the scene is being built (the pool set has
// not awoken yet, so its authored lists can still grow), after adding the pools of your own:
//
//     GameObject& poolObject = scene.CreateGameObject("GamePool");
//     GamePool& pools = poolObject.AddComponent<GamePool>();
//     RegisterObstacleTemplates(pools, content);  // content: what ContentLoader read
//
// Without visuals (headless runs, benchmarks) the obstacles have no models and the effects emit
// nothing; everything else, effects taken and given back included, behaves the same.
//
// It appends to pools.obstacles every ObstacleName: Ast_S1, Ast_M1, Ast_M1_Debris, Ast_B1,
// Ast_B1_Debris, Crystal, Crystal_Debris, Probe_Exploria, Probe_CUE and the hazards
// Cloud_Electric and Energy_Particle (HazardTemplates.h); and to pools.vfxs and pools.effects every
// VFXName and EffectName (ObstacleEffectTemplates.h). An effect pool that is already listed (a
// stand-in of the scene's) gets the real template instead of a second entry; don't add the
// obstacle names yourself: a pool name given twice stops the registration.
//
// The catalog is the one source of the points and the breaking: each template's score and
// forceDisableScore, whether it breaks (debrisName) and how many pieces its debris set has
// (debrisPieces) come from content.obstacleScores, its width from content.obstaclesData, so the
// game pays exactly what the content check computes. Hit points, contact damage and masses are
// authored here (ObstacleTemplates.cpp, kKinds).
//
// An object that is switched off before it is given the component awakes only when it is
// switched on, which is how a test builds a pool set outside a scene build.
#include "core/content/Content.h"

namespace Korvel {

class GamePool;

// Returns false (after an error line naming each problem) when the catalog lacks a kind these
// templates need or gives a debris set a piece count no generated model comes in; every kind
// that could be built is still registered.
bool RegisterObstacleTemplates(GamePool& pools, const Content& content, bool visuals = true);

}  // namespace Korvel
