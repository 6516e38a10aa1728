/*
 * Describes the asteroid, crystal and probe effects as builder functions, each of which fills a
 * bare root object. A builder passes its table of emitter rows to Build, then adds the component
 * that ends the effect, through Follower for trails and OneShot for explosions. That last step
 * does not depend on the visuals flag, so effects end on the same delays in headless runs.
 * RegisterObstacleEffectTemplates ties each builder to its VFXName and hands the same pools and
 * flag on to the hazard effects.
 */
#include "obstacles/ObstacleEffectTemplates.h"

#include <string>

#include "core/GamePool.h"
#include "engine/core/GameObject.h"
#include "obstacles/AutoDisable.h"
#include "obstacles/ComplexParticleTool.h"
#include "obstacles/EffectEmitters.h"
#include "obstacles/ManualDisable.h"
#include "obstacles/effects/HazardEffectTemplates.h"

namespace Korvel {

namespace {

using EffectEmitters::Build;
using EffectEmitters::kClear;
using EffectEmitters::SetPool;
using engine::GameObject;
using engine::Vec4;

// Trails and followers keep emitting until told to stop, then their last particles die out.
void Follower(GameObject& root, float fadeSeconds) { root.AddComponent<ManualDisable>().delay = fadeSeconds; }

// Nothing has to tell an explosion to stop: the delay alone ends it, so it must outlast the
// slowest particles in the table.
void OneShot(GameObject& root, float seconds) { root.AddComponent<AutoDisable>().delay = seconds; }

// Trail rows fill the first of the two counts near the end of a row and leave the second at 0, and
// Build gets true; the explosions do the reverse.
void AsteroidTrail(GameObject& root, bool visuals) {
  Build(root, visuals,
        {{"Dust", {0.5f, 0.9f}, {0.1f, 0.4f}, {0.25f, 0.45f}, {0.55f, 0.5f, 0.45f, 0.6f}, kClear, 24, 0, 0.3f},
         {"Embers", {0.3f, 0.5f}, {0.2f, 0.6f}, {0.08f, 0.15f}, {1, 0.7f, 0.4f, 0.9f}, kClear, 10, 0, 0.2f},
         {"Glow", {0.2f, 0.3f}, 0.0f, {0.8f, 1.0f}, {0.8f, 0.6f, 0.45f, 0.25f}, kClear, 8, 0, 0.05f},
         {"Grit", {0.4f, 0.7f}, {0.3f, 0.8f}, {0.05f, 0.1f}, {0.7f, 0.65f, 0.6f, 0.8f}, kClear, 12, 0, 0.4f}},
        true);
  root.AddComponent<ComplexParticleTool>();
  // The fade covers the longest particle life above, 0.9 for the dust; lengthen both together or
  // the last particles are cut off.
  Follower(root, 1.0f);
}

void AsteroidExplosion(GameObject& root, bool visuals) {
  Build(root, visuals,
        // Scaled with the rock (the flash is not): a big rock's burst spans about twice its width,
        // and the smoke is thin enough that the ship and the next rocks show through it.
        {{"Debris", {0.5f, 1.0f}, {1.5f, 3.5f}, {0.1f, 0.25f}, {0.6f, 0.55f, 0.5f, 1}, kClear, 0, 20, 0.4f},
         {"Flash", {0.12f, 0.2f}, 0.0f, {2.2f, 2.8f}, {1, 0.85f, 0.6f, 0.9f}, kClear, 0, 1, 0.0f},
         {"Smoke", {0.7f, 1.2f}, {0.3f, 1.0f}, {0.45f, 0.75f}, {0.4f, 0.38f, 0.35f, 0.3f}, kClear, 0, 8, 0.5f}},
        false);
  root.AddComponent<ComplexParticleTool>();
  OneShot(root, 2.0f);
}

void CrystalTrail(GameObject& root, bool visuals) {
  Build(root, visuals,
        {{"Shimmer", {0.4f, 0.7f}, {0.1f, 0.3f}, {0.15f, 0.3f}, {0.55f, 0.9f, 1, 0.7f}, kClear, 20, 0, 0.3f},
         {"Sparkle", {0.2f, 0.4f}, {0.3f, 0.8f}, {0.05f, 0.12f}, {0.9f, 1, 1, 1}, kClear, 14, 0, 0.35f}},
        true);
  root.AddComponent<ComplexParticleTool>();
  // Shorter than the asteroid's fade because the longest life here is 0.7.
  Follower(root, 0.8f);
}

void CrystalExplosion(GameObject& root, bool visuals) {
  Build(root, visuals,
        {{"Shards", {0.5f, 1.0f}, {3.0f, 6.0f}, {0.1f, 0.25f}, {0.6f, 0.95f, 1, 1}, kClear, 0, 36, 0.4f},
         {"Flash", {0.15f, 0.25f}, 0.0f, {1.4f, 1.8f}, {0.7f, 0.95f, 1, 0.9f}, kClear, 0, 1, 0.0f}},
        false);
  root.AddComponent<ComplexParticleTool>();
  OneShot(root, 2.0f);
}

// The fire has its own end colour, so it reddens while its alpha falls to 0. The smoke lives
// longest, up to 1.6, which still fits in the 2 seconds given to OneShot.
void ProbeExplosion(GameObject& root, bool visuals) {
  Build(root, visuals,
        {{"Fire", {0.3f, 0.7f}, {2.0f, 5.0f}, {0.3f, 0.6f}, {1, 0.6f, 0.2f, 1}, {1, 0.2f, 0.05f, 0}, 0, 40, 0.4f},
         {"Parts", {0.8f, 1.4f}, {2.0f, 4.0f}, {0.08f, 0.18f}, {0.7f, 0.72f, 0.78f, 1}, kClear, 0, 16, 0.3f},
         {"Smoke", {1.0f, 1.6f}, {0.4f, 1.2f}, {0.7f, 1.1f}, {0.3f, 0.3f, 0.32f, 0.5f}, kClear, 0, 10, 0.5f}},
        false);
  OneShot(root, 2.0f);
}

}  // namespace

void RegisterObstacleEffectTemplates(GamePool& pools, bool visuals) {
  SetPool(pools.vfxs, VFXName::AsteroidTrail, AsteroidTrail, visuals);
  SetPool(pools.vfxs, VFXName::AsteroidExplosion, AsteroidExplosion, visuals);
  SetPool(pools.vfxs, VFXName::CrystalTrail, CrystalTrail, visuals);
  SetPool(pools.vfxs, VFXName::CrystalExplosion, CrystalExplosion, visuals);
  SetPool(pools.vfxs, VFXName::ProbeExplosion, ProbeExplosion, visuals);
  RegisterHazardEffectTemplates(pools, visuals);
}

}  // namespace Korvel
