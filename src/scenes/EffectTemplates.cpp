#include "scenes/EffectTemplates.h"

#include "core/GamePool.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "obstacles/AutoDisable.h"
#include "obstacles/ComplexParticleTool.h"
#include "obstacles/ManualDisable.h"

namespace Korvel {

namespace {

// How a pooled effect leaves play.
enum class Life {
  Burst,   // one burst, then switched off by its AutoDisable
  Trail,   // loops while its owner lives; its ManualDisable switches it off once told
  Follow,  // loops until its owner switches it off
};

struct EffectLook {
  const char* name;
  Life life;
  engine::Vec4 color;
  float size;
  float speed;
  int burst;  // particles of a burst, or per second for the looping kinds
};

void BuildEffect(engine::GameObject& root, const EffectLook& look, bool visuals) {
  root.SetName(look.name);
  root.SetTag(TagReferences::Effect());
  if (visuals) {
    auto& ps = root.AddComponent<engine::ParticleSystem>();
    ps.main.startColor = engine::ColorRange(look.color, engine::Vec4(1, 1, 0.85f, look.color.w));
    ps.main.startSize = engine::FloatRange(look.size * 0.5f, look.size);
    ps.main.startSpeed = engine::FloatRange(look.speed * 0.4f, look.speed);
    ps.main.simulationSpace = engine::SimulationSpace::World;
    ps.main.maxParticles = 200;
    ps.shape.shapeType = engine::ParticleShapeType::Sphere;
    ps.shape.radius = 0.3f * look.size;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.end = engine::Vec4(look.color.x, look.color.y, look.color.z, 0);
    if (look.life == Life::Burst) {
      ps.main.looping = false;
      ps.main.duration = 0.5f;
      ps.main.startLifetime = engine::FloatRange(0.3f, 0.8f);
      ps.emission.rateOverTime = 0;
      ps.emission.bursts.push_back(engine::ParticleBurst{0, look.burst, 1, 0.01f, 1});
    } else {
      ps.main.looping = true;
      ps.main.duration = 1;
      ps.main.startLifetime = engine::FloatRange(0.2f, 0.6f);
      ps.emission.rateOverTime = float(look.burst);
    }
  }
  root.AddComponent<ComplexParticleTool>();
  if (look.life == Life::Burst) root.AddComponent<AutoDisable>().delay = 1.5f;
  if (look.life == Life::Trail) root.AddComponent<ManualDisable>().delay = 0.8f;
}

// Only names that no other template set brought: a name listed twice stops the pool set's
// registration, and the kinds' own effects (obstacles, hazards) take precedence over these.
template <class Pool, class Name>
void Add(std::vector<Pool>& pools, Name name, const EffectLook& look, bool visuals) {
  for (const Pool& existing : pools)
    if (existing._PoolName() == name) return;
  pools.emplace_back(name, engine::Template{look.name, [look, visuals](engine::GameObject& root) {
                                              BuildEffect(root, look, visuals);
                                            }});
}

}  // namespace

void AddEffectPools(GamePool& pool, bool visuals) {
  const engine::Vec4 fire(1, 0.55f, 0.15f, 1), rock(0.8f, 0.7f, 0.6f, 1), ice(0.55f, 0.9f, 1, 1),
      spark(0.5f, 0.8f, 1, 1), energy(1, 0.85f, 0.3f, 1), trail(0.9f, 0.8f, 0.7f, 0.6f);
  Add(pool.vfxs, VFXName::LaserImpact, {"LaserImpact", Life::Burst, fire, 0.5f, 4, 12}, visuals);
  Add(pool.vfxs, VFXName::EnergyExplosion, {"EnergyExplosion", Life::Burst, energy, 1.5f, 8, 40}, visuals);
  Add(pool.vfxs, VFXName::MissileTrail, {"MissileTrail", Life::Trail, fire, 0.4f, 0.5f, 20}, visuals);

  Add(pool.effects, EffectName::Wave, {"Wave", Life::Burst, spark, 2, 10, 40}, visuals);
  Add(pool.effects, EffectName::EnergyExplosion, {"EnergyExplosionEffect", Life::Burst, energy, 2, 9, 40}, visuals);
  Add(pool.effects, EffectName::BurnFlame, {"BurnFlame", Life::Follow, fire, 0.9f, 1.5f, 25}, visuals);
  Add(pool.effects, EffectName::ElectricDamage, {"ElectricDamage", Life::Burst, spark, 1, 5, 20}, visuals);
  Add(pool.effects, EffectName::MissileExplosion, {"MissileExplosion", Life::Burst, fire, 1.6f, 8, 40}, visuals);
}

}  // namespace Korvel
