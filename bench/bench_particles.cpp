// Particle simulation cost: 20 emitters of 500 live particles each, advanced one 60 Hz frame at a
// time through the engine's frame (updater included), in world and in local space (local space
// also carries every particle along with its moving emitter).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr int kEmitters = 20;
constexpr int kParticles = 500;

void Frames(benchmark::State& state, SimulationSpace space, bool noise) {
  log::SetStderrEnabled(false);
  App app(std::make_unique<HeadlessBackend>(1.0 / 60));
  app.Init();
  Engine& e = app.engine();
  std::vector<ParticleSystem*> emitters;
  for (int i = 0; i < kEmitters; ++i) {
    auto& ps = e.CreateGameObject("fx").AddComponent<ParticleSystem>();
    ps.transform().SetPosition({float(i), 0, 0});
    ps.main.maxParticles = kParticles;
    ps.main.startLifetime = 2;
    ps.main.startSpeed = FloatRange(1, 3);
    ps.main.startSize = FloatRange(0.2f, 0.6f);
    ps.main.gravityModifier = 0.2f;
    ps.main.simulationSpace = space;
    ps.emission.rateOverTime = kParticles / 2.0f * 1.2f;  // keeps the emitter at its maximum
    ps.shape.shapeType = ParticleShapeType::Sphere;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = KeyedCurve::Linear(0, 1, 1, 0);
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.end = Vec4(1, 1, 1, 0);
    ps.noise.enabled = noise;
    emitters.push_back(&ps);
  }
  app.RunSeconds(3);  // fill up
  int64_t frames = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < emitters.size(); ++i) emitters[i]->transform().Translate({0, 0, 0.01f});
    app.Tick();
    ++frames;
  }
  int live = 0;
  for (auto* ps : emitters) live += ps->particleCount();
  state.counters["particles"] = live;
  state.counters["frames"] = double(frames);
}

void BM_ParticlesWorld(benchmark::State& s) { Frames(s, SimulationSpace::World, false); }
void BM_ParticlesLocal(benchmark::State& s) { Frames(s, SimulationSpace::Local, false); }
void BM_ParticlesWorldNoise(benchmark::State& s) { Frames(s, SimulationSpace::World, true); }

}  // namespace

BENCHMARK(BM_ParticlesWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesLocal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesWorldNoise)->Unit(benchmark::kMicrosecond);
