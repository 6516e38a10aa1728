#include "obstacles/HazardTemplates.h"

#include "combat/Health.h"
#include "core/GamePool.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "obstacles/EffectEmitters.h"
#include "obstacles/ElectricCloud.h"
#include "obstacles/ElectricCloudCollision.h"
#include "obstacles/EnergyParticle.h"
#include "obstacles/EnergyParticleCollision.h"
#include "obstacles/Obstacle.h"
#include "obstacles/ObstacleParts.h"
#include "obstacles/effects/ElectricEffect.h"

namespace Korvel {

namespace {

using EffectEmitters::Build;
using EffectEmitters::kClear;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec4;

// Bullets of the cannon deal 1 at the lowest power. Neither hazard hurts by plain contact (their
// effects do), so their contact damage only matters to a probe they might meet.
constexpr float kCloudHitPoints = 6;
constexpr float kParticleHitPoints = 3;

struct Catalog {
  float width = 1;
  int score = 0;
  int forceDisableScore = 0;
};

ObstacleParts PartsOf(ObstacleName name, const Catalog& c, float hitPoints, float mass) {
  return ObstacleParts{name, hitPoints, 1, mass, 0.5f * c.width, c.score, c.forceDisableScore, std::nullopt};
}

// Emitters are laid out for the catalog width they were drawn at and scaled to the actual one.
void ScaleLook(GameObject& root, float width, float drawnWidth) {
  for (engine::Transform* child : root.transform().children())
    if (child->gameObject().GetComponent<ParticleSystem>()) child->SetLocalScale(engine::Vec3(width / drawnWidth));
}

void BuildCloud(GameObject& root, const Catalog& c, bool visuals) {
  Obstacle& obstacle = AddObstacleParts(root, PartsOf(ObstacleName::Cloud_Electric, c, kCloudHitPoints, 2));
  Health* health = obstacle.health.Get();
  auto emitters =
      Build(root, visuals,
            {{"Sparks", {0.1f, 0.25f}, {2.0f, 5.0f}, {0.12f, 0.22f}, {0.75f, 0.9f, 1, 1}, kClear, 50, 0, 1.3f},
             {"Cloud", {0.9f, 1.3f}, {0.2f, 0.6f}, {2.0f, 3.0f}, {0.3f, 0.45f, 1, 0.45f}, kClear, 20, 0, 1.0f},
             {"Core", {0.15f, 0.3f}, 0.0f, {3.0f, 3.6f}, {0.35f, 0.5f, 1, 0.35f}, kClear, 12, 0, 0.1f}},
            true);
  // Drawn by the catalog's width (its sphere is made to it); the root emitter is not scaled, so
  // the volume stays as wide as the catalog says.
  root.SetTag(TagReferences::Entity());
  ScaleLook(root, c.width, 3);
  auto& cloud = root.AddComponent<ElectricCloud>();
  cloud.health = health;
  cloud.rb = obstacle.rb;
  cloud.vfxMain = emitters[0];
  cloud.vfxCloud = emitters.size() > 1 ? emitters[1] : emitters[0];
  cloud.damagedColor = Vec4(1, 0.3f, 0.85f, 0.5f);
  cloud.cloudCollider = root.GetComponent<engine::SphereCollider>();
  auto& contact = root.AddComponent<ElectricCloudCollision>();
  contact.health = health;
  contact.electricCloud = &cloud;
  contact.electricDamage = 0.5f;

  GameObject& discharge = root.scene().CreateGameObject("Discharge", &root.transform());
  discharge.SetTag(TagReferences::Effect());
  discharge.AddComponent<engine::Rigidbody>().isKinematic = true;
  auto& reach = discharge.AddComponent<engine::SphereCollider>();
  reach.radius = 0.75f * c.width;
  reach.isTrigger = true;
  auto& pulse = discharge.AddComponent<ElectricEffect>();
  pulse.myCollider = &reach;
  pulse.damage = 0.3f;
  pulse.rate = 1;
  if (visuals) {
    // Arcs lash out to the discharge's reach with each pulse: a burst at the start of each
    // cycle of the pulse's length, both begun when the cloud is switched on.
    const EffectEmitters::Emitter arcs{"Arcs",
                                       {0.2f, 0.25f},
                                       {0.55f * reach.radius / 0.22f, reach.radius / 0.22f},
                                       {0.12f, 0.2f},
                                       {0.8f, 0.9f, 1, 1},
                                       kClear,
                                       0,
                                       24,
                                       0.3f};
    ParticleSystem& lash = EffectEmitters::Configure(discharge, arcs, true);
    lash.main.duration = pulse.rate;
  }
}

void BuildParticle(GameObject& root, const Catalog& c, bool visuals) {
  Obstacle& obstacle = AddObstacleParts(root, PartsOf(ObstacleName::Energy_Particle, c, kParticleHitPoints, 0.5f));
  Health* health = obstacle.health.Get();
  auto emitters =
      Build(root, visuals,
            {{"Core", {0.15f, 0.3f}, 0.0f, {1.3f, 1.6f}, {1, 0.75f, 0.3f, 0.9f}, kClear, 40, 0, 0.05f},
             {"Energy", {0.4f, 0.7f}, {0.5f, 1.5f}, 0.32f, {1, 0.85f, 0.35f, 1}, {1, 0.3f, 0.05f, 0}, 45, 0, 0.4f}},
            true);
  root.SetTag(TagReferences::Entity());
  ParticleSystem* energy = emitters.size() > 1 ? emitters[1] : emitters[0];
  // The core rides with the particle (a glowing orb, not a streak); its sparks trail behind.
  emitters[0]->main.simulationSpace = engine::SimulationSpace::Local;
  emitters[0]->main.maxParticles = 24;
  if (emitters.size() > 1) {
    energy->main.maxParticles = 40;
    energy->noise.enabled = true;
    energy->noise.strength = 1;
    energy->noise.frequency = 0.5f;
  }
  ScaleLook(root, c.width, 1.2f);
  auto& particle = root.AddComponent<EnergyParticle>();
  particle.health = health;
  particle.rb = obstacle.rb;
  particle.vfxMain = emitters[0];
  particle.vfxEnergy = energy;
  particle.targetSize = 0.45f;
  particle.maxNoiseStrength = 5;
  particle.maxNoiseFrequency = 2;
  auto& contact = root.AddComponent<EnergyParticleCollision>();
  contact.health = health;
  contact.energyParticle = &particle;
}

}  // namespace

bool AddHazardTemplates(GamePool& pools, const Content& content, bool visuals) {
  bool ok = true;
  for (ObstacleName name : {ObstacleName::Cloud_Electric, ObstacleName::Energy_Particle}) {
    auto score = content.obstacleScores.find(name);
    if (score == content.obstacleScores.end()) {
      engine::log::Error("obstacle templates: the obstacle catalog has no entry for ", EnumName(name),
                         "; its pool is not registered");
      ok = false;
      continue;
    }
    Catalog c;
    c.score = score->second.score;
    c.forceDisableScore = score->second.forceDisableScore;
    for (const auto& data : content.obstaclesData->obstacleDatas)
      if (data.obstacleName == name) c.width = data.obstacleSize;
    auto build = name == ObstacleName::Cloud_Electric ? BuildCloud : BuildParticle;
    pools.obstacles.emplace_back(
        name, engine::Template{EnumName(name), [build, c, visuals](GameObject& root) { build(root, c, visuals); }});
  }
  return ok;
}

}  // namespace Korvel
