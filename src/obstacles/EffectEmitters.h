#pragma once
// How the pooled effect templates are put together: each emitter is described by the few values
// that tell it from the others, the first sits on the effect's root and the others each on a
// child, in order. Without visuals (headless runs) an effect keeps a single emitter that emits
// nothing, so it is taken, followed, stopped and switched off as usual.
#include <initializer_list>
#include <vector>

#include "core/PoolNames.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystemModules.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Korvel::EffectEmitters {

struct Emitter {
  const char* name;
  engine::FloatRange lifetime;
  engine::FloatRange speed;
  engine::FloatRange size;
  engine::Vec4 color;
  engine::Vec4 fadeTo;  // colour multiplier at the end of a particle's life
  float rate;           // particles per second while emitting
  int burst;            // particles at once when the cycle starts
  float radius;         // of the sphere they start in
};

inline const engine::Vec4 kClear{1, 1, 1, 0};

// One emitter on `obj`: world-space particles (a moving effect leaves a wake), scaled with the
// hierarchy, born in a sphere.
engine::ParticleSystem& Configure(engine::GameObject& obj, const Emitter& e, bool looping);

// The root tagged "Effect" with its emitters. Returns the emitters in order (just the root's
// without visuals).
std::vector<engine::ParticleSystem*> Build(engine::GameObject& root, bool visuals,
                                           std::initializer_list<Emitter> emitters, bool looping);

// A flat ring seen from above: particles leave a circle of `radius` on the play plane outwards.
void MakeRing(engine::ParticleSystem& ps, float radius);

// Sets the pool of that name to `tmpl`: a stand-in registered earlier under the same name is
// replaced (a pool name given twice would stop the registration); otherwise it is added.
template <class Pool, class Name>
void SetPool(std::vector<Pool>& pools, Name name, engine::Template tmpl) {
  for (Pool& pool : pools)
    if (pool.poolName == name) {
      pool.poolTemplate = std::move(tmpl);
      return;
    }
  pools.emplace_back(name, std::move(tmpl));
}

// The same for a template built by `build(root, visuals)`, named after the pool.
template <class Pool, class Name>
void SetPool(std::vector<Pool>& pools, Name name, void (*build)(engine::GameObject&, bool), bool visuals) {
  SetPool(pools, name,
          engine::Template{EnumName(name), [build, visuals](engine::GameObject& root) { build(root, visuals); }});
}

}  // namespace Korvel::EffectEmitters
