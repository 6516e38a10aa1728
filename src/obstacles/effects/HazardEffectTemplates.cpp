/*
 * Builds the template objects for the hazard and weapon effects and registers them with the game's
 * pools. Each builder adds emitters from a table of rows, then the trigger volumes and components
 * that give the effect its behaviour and, for many, its switch-off. The visuals flag goes to the
 * emitter builder and guards the ring set-up; volumes and components are added either way.
 */
#include "obstacles/effects/HazardEffectTemplates.h"

#include "core/GamePool.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "obstacles/AutoDisable.h"
#include "obstacles/ComplexParticleTool.h"
#include "obstacles/EffectEmitters.h"
#include "obstacles/ManualDisable.h"
#include "obstacles/effects/BurnFlameEffect.h"
#include "obstacles/effects/ElectricDamageEffect.h"
#include "obstacles/effects/ElectricMoveEffect.h"
#include "obstacles/effects/ExplosionEffect.h"
#include "obstacles/effects/FlameEffect.h"
#include "obstacles/effects/WaveEffect.h"

namespace Korvel {

namespace {

using EffectEmitters::Build;
using EffectEmitters::kClear;
using EffectEmitters::SetPool;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec4;

// Colours, bright enough to read on the dark field with additive blending.
const Vec4 kFire{1, 0.55f, 0.15f, 1};
// Zero alpha lets fire fade out as it darkens to red.
const Vec4 kFireEnd{1, 0.15f, 0.02f, 0};
const Vec4 kHot{1, 0.9f, 0.55f, 1};
const Vec4 kSpark{0.55f, 0.85f, 1, 1};
const Vec4 kArc{0.75f, 0.6f, 1, 1};

// Returns the sphere so that a caller can hand it to the component that switches or resizes it.
engine::SphereCollider& TriggerSphere(GameObject& obj, float radius) {
  auto& sphere = obj.AddComponent<engine::SphereCollider>();
  sphere.radius = radius;
  sphere.isTrigger = true;
  return sphere;
}

// A volume that must see the ship, which carries no body.
engine::SphereCollider& ReachingSphere(GameObject& obj, float radius) {
  obj.AddComponent<engine::Rigidbody>().isKinematic = true;
  return TriggerSphere(obj, radius);
}

// For effects that play once and need no one to release them.
void OneShot(GameObject& root, float seconds) { root.AddComponent<AutoDisable>().delay = seconds; }

// ---- followers of a burning or electric asteroid (sized to it by their Init) ----

void AsteroidFlame(GameObject& root, bool visuals) {
  // Index 0 is read whether or not visuals are on, so Build must return an entry for the first row
  // in both cases. Row order matters here: the first row becomes the emitter that FlameEffect
  // plays, scales and stops.
  auto emitters = Build(root, visuals,
                        {{"Flame", {0.3f, 0.55f}, {0.8f, 2.0f}, {0.35f, 0.7f}, kFire, kFireEnd, 45, 0, 0.45f},
                         {"Embers", {0.4f, 0.8f}, {1.0f, 2.5f}, {0.08f, 0.16f}, kHot, kFireEnd, 15, 0, 0.4f}},
                        true);
  root.AddComponent<FlameEffect>().vfxFlame = emitters[0];
}

void ElectricSparks(GameObject& root, bool visuals) {
  auto emitters = Build(root, visuals,
                        {{"Sparks", {0.1f, 0.25f}, {3.0f, 6.0f}, {0.1f, 0.18f}, kSpark, kClear, 60, 0, 0.55f},
                         {"Glow", {0.08f, 0.16f}, 0.0f, {1.8f, 2.3f}, {0.35f, 0.55f, 1, 0.8f}, kClear, 20, 0, 0.1f}},
                        true);
  // As wide as the rock it rides on (its size scales it): rocks that touch it turn electric.
  TriggerSphere(root, 0.6f);
  // Relies on the trigger just added: ElectricMoveEffect spreads the state from its
  // OnTriggerEnter.
  root.AddComponent<ElectricMoveEffect>().vfxElectric = emitters[0];
}

// ---- what the hazards leave on the ship ----

void BurnFlame(GameObject& root, bool visuals) {
  auto emitters = Build(root, visuals,
                        {{"Flame", {0.3f, 0.6f}, {1.0f, 2.5f}, {0.5f, 0.9f}, kFire, kFireEnd, 50, 0, 0.5f},
                         {"Core", {0.15f, 0.3f}, 0.0f, {1.2f, 1.6f}, {1, 0.6f, 0.2f, 0.5f}, kClear, 10, 0, 0.1f},
                         {"Embers", {0.5f, 0.9f}, {1.5f, 3.0f}, {0.08f, 0.15f}, kHot, kFireEnd, 20, 0, 0.5f}},
                        true);
  // This volume starts the burn, so it needs the kinematic body that lets it meet the ship.
  ReachingSphere(root, 0.6f);
  root.AddComponent<BurnFlameEffect>().vfxFlamme = emitters[0];
}

void ElectricDamage(GameObject& root, bool visuals) {
  auto emitters =
      Build(root, visuals,
            {{"Arcs", {0.1f, 0.25f}, {3.0f, 7.0f}, {0.15f, 0.28f}, kSpark, kClear, 90, 0, 0.9f},
             {"Flicker", {0.1f, 0.2f}, 0.0f, {3.0f, 4.0f}, {0.45f, 0.6f, 1, 1}, kClear, 40, 0, 0.4f},
             {"Crackle", {0.2f, 0.4f}, {1.0f, 2.5f}, {0.08f, 0.14f}, {0.9f, 0.95f, 1, 1}, kClear, 40, 0, 1.2f}},
            true);
  // Wider than the burn's 0.6. Each entry of the ship into it starts another shock.
  ReachingSphere(root, 0.8f);
  root.AddComponent<ElectricDamageEffect>().vfxElectric = emitters[0];
}

// ---- area effects ----

void Explosion(GameObject& root, bool visuals, float radius, float damage, const Vec4& color) {
  // Flash and ring follow the trigger radius. For radius 4 the flash is 8 to 9.6 wide, and the
  // ring gets 4 / 0.32 = 12.5, which over 0.3 to 0.35 s covers 3.75 to about 4.4 units, close to
  // the volume's edge. A new radius therefore moves the picture and the damage together.
  auto emitters =
      Build(root, visuals,
            {{"Fire", {0.3f, 0.7f}, {3.0f, 7.0f}, {0.5f, 1.0f}, color, kFireEnd, 0, 45, 0.5f},
             {"Flash", {0.12f, 0.2f}, 0.0f, {2 * radius, 2.4f * radius}, kHot, kClear, 0, 1, 0.0f},
             {"Ring", {0.3f, 0.35f}, {radius / 0.32f, radius / 0.32f}, {0.25f, 0.35f}, color, kClear, 0, 60, 0.0f}},
            false);
  // Index 2 is the Ring row; reordering the table would shape the wrong emitter.
  if (visuals) EffectEmitters::MakeRing(*emitters[2], 0.3f);
  auto& blast = root.AddComponent<ExplosionEffect>();
  // ExplosionEffect turns this collider on at each enabling and off again after its duration.
  blast.myCollider = &ReachingSphere(root, radius);
  blast.damage = damage;
  // Long enough for what flies into the fireball right after the blow; short enough that a
  // passing rock a second later is spared.
  blast.duration = 0.3f;
  // The volume closes after 0.3 s, while the object stays on until 1.5 s so that the longest
  // particles, at 0.7 s, can finish.
  OneShot(root, 1.5f);
}

// Both blasts deal 10 damage; they differ in radius and colour.
void EnergyExplosion(GameObject& root, bool visuals) { Explosion(root, visuals, 4, 10, {1, 0.75f, 0.25f, 1}); }
void MissileExplosion(GameObject& root, bool visuals) { Explosion(root, visuals, 3.5f, 10, kFire); }

void Wave(GameObject& root, bool visuals) {
  auto& wave = root.AddComponent<WaveEffect>();
  // Reaches across most of the field: 2 + 14 × 1.2 ≈ 19 units when its volume goes off.
  wave.startSize = 2;
  // By the sum above, the volume goes off near 19, before the size gets to 24.
  wave.targetSize = 24;
  wave.speed = 14;
  wave.duration = 1.2f;
  wave.force = 10;
  // The flash sits on the root; the rings on children, since the pool sets the root's rotation.
  auto emitters = Build(root, visuals,
                        {{"Flash", {0.2f, 0.3f}, 0.0f, {6.0f, 7.0f}, {0.5f, 0.75f, 1, 0.9f}, kClear, 0, 1, 0.0f},
                         {"Front", {1.2f, 1.2f}, 14.0f, {0.5f, 0.75f}, kSpark, {0.4f, 0.5f, 1, 0}, 0, 160, 0.0f},
                         {"Inner", {0.9f, 1.1f}, {9.0f, 12.0f}, {0.3f, 0.45f}, kArc, kClear, 0, 90, 0.0f},
                         {"Arcs", {0.15f, 0.3f}, {6.0f, 12.0f}, {0.1f, 0.2f}, kSpark, kClear, 0, 40, 1.0f}},
                        false);
  if (visuals) {
    // Both rings begin at the volume's starting size, so that picture and trigger set out from the
    // same edge.
    EffectEmitters::MakeRing(*emitters[1], wave.startSize);
    EffectEmitters::MakeRing(*emitters[2], wave.startSize);
    // Matches the 160 particles of the Front row; a lower cap would leave gaps in the ring.
    emitters[1]->main.maxParticles = 160;
  }
  // Starts at startSize and is handed to WaveEffect.
  wave.sphere = &TriggerSphere(root, wave.startSize);
}

// ---- the weapons' small effects ----

void LaserImpact(GameObject& root, bool visuals) {
  // The returned emitters are dropped because no component here refers to one.
  Build(root, visuals,
        {{"Sparks", {0.15f, 0.3f}, {3.0f, 6.0f}, {0.1f, 0.2f}, {1, 0.45f, 0.3f, 1}, kClear, 0, 14, 0.1f},
         {"Flash", {0.08f, 0.12f}, 0.0f, {0.9f, 1.1f}, {1, 0.6f, 0.4f, 0.8f}, kClear, 0, 1, 0.0f}},
        false);
  root.AddComponent<ComplexParticleTool>();
  OneShot(root, 0.8f);
}

void BulletEnergyExplosion(GameObject& root, bool visuals) {
  Build(root, visuals,
        {{"Fire", {0.25f, 0.5f}, {2.0f, 4.5f}, {0.3f, 0.6f}, {1, 0.75f, 0.25f, 1}, kFireEnd, 0, 24, 0.2f},
         {"Flash", {0.1f, 0.15f}, 0.0f, {1.6f, 2.0f}, kHot, kClear, 0, 1, 0.0f}},
        false);
  root.AddComponent<ComplexParticleTool>();
  OneShot(root, 1.2f);
}

void MissileTrail(GameObject& root, bool visuals) {
  Build(root, visuals,
        {{"Exhaust", {0.2f, 0.35f}, {0.2f, 0.6f}, {0.25f, 0.4f}, kFire, kFireEnd, 60, 0, 0.1f},
         {"Smoke", {0.5f, 0.8f}, {0.1f, 0.3f}, {0.3f, 0.5f}, {0.5f, 0.45f, 0.4f, 0.4f}, kClear, 25, 0, 0.15f}},
        true);
  // PooledEffects::Release looks for this component to turn looping off.
  root.AddComponent<ComplexParticleTool>();
  // Equal to the longest smoke life, 0.8 s, so the last puff can fade before the released trail
  // goes off.
  root.AddComponent<ManualDisable>().delay = 0.8f;
}

}  // namespace

// Pairs each pool name with its builder. The names do not always match: VFXName::EnergyExplosion
// gets the small harmless BulletEnergyExplosion, while EffectName::EnergyExplosion gets the blast
// that deals damage. Swapping them would give a bullet's impact an area of damage.
void RegisterHazardEffectTemplates(GamePool& pools, bool visuals) {
  SetPool(pools.vfxs, VFXName::AsteroidFlame, AsteroidFlame, visuals);
  SetPool(pools.vfxs, VFXName::EnergyExplosion, BulletEnergyExplosion, visuals);
  SetPool(pools.vfxs, VFXName::LaserImpact, LaserImpact, visuals);
  SetPool(pools.vfxs, VFXName::MissileTrail, MissileTrail, visuals);
  SetPool(pools.effects, EffectName::Wave, Wave, visuals);
  SetPool(pools.effects, EffectName::EnergyExplosion, EnergyExplosion, visuals);
  SetPool(pools.effects, EffectName::BurnFlame, BurnFlame, visuals);
  // The sparks that ride on an electric asteroid; the shock left on the ship is ElectricDamage.
  SetPool(pools.effects, EffectName::Electric, ElectricSparks, visuals);
  SetPool(pools.effects, EffectName::ElectricDamage, ElectricDamage, visuals);
  SetPool(pools.effects, EffectName::MissileExplosion, MissileExplosion, visuals);
}

}  // namespace Korvel
