#include "obstacles/ObstacleEffectTemplates.h"

#include <string>

#include "core/GamePool.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "obstacles/AutoDisable.h"
#include "obstacles/ComplexParticleTool.h"
#include "obstacles/ManualDisable.h"

namespace Korvel {

namespace {

using engine::ColorRange;
using engine::FloatRange;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec4;

// The values that tell one emitter from another; the rest is shared.
struct Emitter {
  const char* name;
  FloatRange lifetime;
  FloatRange speed;
  FloatRange size;
  Vec4 color;
  Vec4 fadeTo;       // colour multiplier at the end of a particle's life
  float rate;        // particles per second while emitting
  int burst;         // particles at once when the cycle starts
  float radius;      // of the sphere they start in
};

ParticleSystem& Configure(GameObject& obj, const Emitter& e, bool looping) {
  auto& ps = obj.AddComponent<ParticleSystem>();
  ps.main.duration = looping ? 1.0f : 0.2f;
  ps.main.looping = looping;
  ps.main.startLifetime = e.lifetime;
  ps.main.startSpeed = e.speed;
  ps.main.startSize = e.size;
  ps.main.startColor = ColorRange(e.color);
  // Particles stay where they were emitted, so a moving trail leaves a wake.
  ps.main.simulationSpace = engine::SimulationSpace::World;
  ps.main.scalingMode = engine::ScalingMode::Hierarchy;
  ps.main.maxParticles = 200;
  ps.emission.rateOverTime = e.rate;
  if (e.burst > 0) ps.emission.bursts.push_back({0, e.burst, 1, 0.01f, 1});
  ps.shape.shapeType = engine::ParticleShapeType::Sphere;
  ps.shape.radius = e.radius;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.end = e.fadeTo;
  return ps;
}

// An effect: the first emitter on the root, the others each on a child, in order. Without
// visuals it keeps one emitter that emits nothing, so it is taken, followed, stopped and switched
// off as usual.
GameObject& Build(GameObject& root, bool visuals, std::initializer_list<Emitter> emitters, bool looping) {
  root.SetTag(TagReferences::Effect());
  if (!visuals) {
    ParticleSystem& ps = Configure(root, *emitters.begin(), looping);
    ps.emission.enabled = false;
    ps.emission.bursts.clear();
    return root;
  }
  bool first = true;
  for (const Emitter& e : emitters) {
    if (first) {
      Configure(root, e, looping);
      first = false;
      continue;
    }
    GameObject& child = root.scene().CreateGameObject(e.name, &root.transform());
    Configure(child, e, looping);
  }
  return root;
}

// Trails and followers keep emitting until told to stop, then their last particles die out.
void Follower(GameObject& root, float fadeSeconds) {
  root.AddComponent<ManualDisable>().delay = fadeSeconds;
}

void OneShot(GameObject& root, float seconds) { root.AddComponent<AutoDisable>().delay = seconds; }

const Vec4 kClear{1, 1, 1, 0};

void AsteroidTrail(GameObject& root, bool visuals) {
  Build(root, visuals,
        {{"Dust", {0.5f, 0.9f}, {0.1f, 0.4f}, {0.25f, 0.45f}, {0.55f, 0.5f, 0.45f, 0.6f}, kClear, 24, 0, 0.3f},
         {"Embers", {0.3f, 0.5f}, {0.2f, 0.6f}, {0.08f, 0.15f}, {1, 0.7f, 0.4f, 0.9f}, kClear, 10, 0, 0.2f},
         {"Glow", {0.2f, 0.3f}, 0.0f, {0.8f, 1.0f}, {0.8f, 0.6f, 0.45f, 0.25f}, kClear, 8, 0, 0.05f},
         {"Grit", {0.4f, 0.7f}, {0.3f, 0.8f}, {0.05f, 0.1f}, {0.7f, 0.65f, 0.6f, 0.8f}, kClear, 12, 0, 0.4f}},
        true);
  root.AddComponent<ComplexParticleTool>();
  Follower(root, 1.0f);
}

void AsteroidExplosion(GameObject& root, bool visuals) {
  Build(root, visuals,
        {{"Debris", {0.6f, 1.2f}, {2.0f, 5.0f}, {0.15f, 0.35f}, {0.6f, 0.55f, 0.5f, 1}, kClear, 0, 30, 0.5f},
         {"Flash", {0.15f, 0.25f}, 0.0f, {1.5f, 2.0f}, {1, 0.85f, 0.6f, 0.9f}, kClear, 0, 1, 0.0f},
         {"Smoke", {0.8f, 1.4f}, {0.5f, 1.5f}, {0.6f, 1.0f}, {0.4f, 0.38f, 0.35f, 0.5f}, kClear, 0, 12, 0.6f}},
        false);
  root.AddComponent<ComplexParticleTool>();
  OneShot(root, 2.0f);
}

void AsteroidFlame(GameObject& root, bool visuals) {
  Build(root, visuals, {{"Flame", {0.3f, 0.6f}, {0.5f, 1.5f}, {0.3f, 0.6f}, {1, 0.55f, 0.15f, 0.9f}, {1, 0.2f, 0.05f, 0}, 40, 0, 0.4f}},
        true);
  Follower(root, 0.6f);
}

void CrystalTrail(GameObject& root, bool visuals) {
  Build(root, visuals,
        {{"Shimmer", {0.4f, 0.7f}, {0.1f, 0.3f}, {0.15f, 0.3f}, {0.55f, 0.9f, 1, 0.7f}, kClear, 20, 0, 0.3f},
         {"Sparkle", {0.2f, 0.4f}, {0.3f, 0.8f}, {0.05f, 0.12f}, {0.9f, 1, 1, 1}, kClear, 14, 0, 0.35f}},
        true);
  root.AddComponent<ComplexParticleTool>();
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

void ProbeExplosion(GameObject& root, bool visuals) {
  Build(root, visuals,
        {{"Fire", {0.3f, 0.7f}, {2.0f, 5.0f}, {0.3f, 0.6f}, {1, 0.6f, 0.2f, 1}, {1, 0.2f, 0.05f, 0}, 0, 40, 0.4f},
         {"Parts", {0.8f, 1.4f}, {2.0f, 4.0f}, {0.08f, 0.18f}, {0.7f, 0.72f, 0.78f, 1}, kClear, 0, 16, 0.3f},
         {"Smoke", {1.0f, 1.6f}, {0.4f, 1.2f}, {0.7f, 1.1f}, {0.3f, 0.3f, 0.32f, 0.5f}, kClear, 0, 10, 0.5f}},
        false);
  OneShot(root, 2.0f);
}

void ElectricSparks(GameObject& root, bool visuals) {
  Build(root, visuals, {{"Sparks", {0.1f, 0.25f}, {2.0f, 4.0f}, {0.05f, 0.12f}, {0.55f, 0.8f, 1, 1}, kClear, 50, 0, 0.6f}}, true);
  Follower(root, 0.4f);
}

template <class Pool, class Name>
void Add(std::vector<Pool>& pools, Name name, void (*build)(GameObject&, bool), bool visuals) {
  pools.emplace_back(name, engine::Template{EnumName(name), [build, visuals](GameObject& root) { build(root, visuals); }});
}

}  // namespace

void RegisterObstacleEffectTemplates(GamePool& pools, bool visuals) {
  Add(pools.vfxs, VFXName::AsteroidTrail, AsteroidTrail, visuals);
  Add(pools.vfxs, VFXName::AsteroidExplosion, AsteroidExplosion, visuals);
  Add(pools.vfxs, VFXName::AsteroidFlame, AsteroidFlame, visuals);
  Add(pools.vfxs, VFXName::CrystalTrail, CrystalTrail, visuals);
  Add(pools.vfxs, VFXName::CrystalExplosion, CrystalExplosion, visuals);
  Add(pools.vfxs, VFXName::ProbeExplosion, ProbeExplosion, visuals);
  Add(pools.effects, EffectName::Electric, ElectricSparks, visuals);
}

}  // namespace Korvel
