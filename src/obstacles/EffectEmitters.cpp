/*
 * Turns Emitter descriptions into particle systems on a tree of game objects. Build tags the root
 * and calls Configure for each emitter, the first on the root and the others on new children.
 * MakeRing reshapes an already configured system, replacing the sphere that Configure gave it.
 */
#include "obstacles/EffectEmitters.h"

#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace Korvel::EffectEmitters {

using engine::GameObject;
using engine::ParticleSystem;

ParticleSystem& Configure(GameObject& obj, const Emitter& e, bool looping) {
  auto& ps = obj.AddComponent<ParticleSystem>();
  // A one-shot emitter's cycle lasts 0.2 s; a looping one repeats its 1 s cycle, and its burst
  // with it.
  ps.main.duration = looping ? 1.0f : 0.2f;
  ps.main.looping = looping;
  ps.main.startLifetime = e.lifetime;
  ps.main.startSpeed = e.speed;
  ps.main.startSize = e.size;
  ps.main.startColor = engine::ColorRange(e.color);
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

std::vector<ParticleSystem*> Build(GameObject& root, bool visuals, std::initializer_list<Emitter> emitters,
                                   bool looping) {
  root.SetTag(TagReferences::Effect());
  std::vector<ParticleSystem*> made;
  if (!visuals) {
    // The list must hold at least one emitter here, because its first element is read without a
    // check.
    ParticleSystem& ps = Configure(root, *emitters.begin(), looping);
    ps.emission.enabled = false;
    ps.emission.bursts.clear();
    made.push_back(&ps);
    return made;
  }
  for (const Emitter& e : emitters) {
    // The result is empty only on the first pass, so index 0 is the root's emitter and the rest
    // follow the list's order.
    if (made.empty()) {
      made.push_back(&Configure(root, e, looping));
      continue;
    }
    GameObject& child = root.scene().CreateGameObject(e.name, &root.transform());
    made.push_back(&Configure(child, e, looping));
  }
  return made;
}

void MakeRing(ParticleSystem& ps, float radius) {
  // A cone opened almost flat, pointing up at the camera, emitting from its rim only.
  ps.shape.shapeType = engine::ParticleShapeType::Cone;
  ps.shape.angle = 89;
  ps.shape.radius = radius;
  ps.shape.radiusThickness = 0;
  ps.transform().SetLocalRotation(engine::math::Euler(-90, 0, 0));
}

}  // namespace Korvel::EffectEmitters
