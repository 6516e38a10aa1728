// Physics step cost: 500 moving trigger spheres and boxes in a 60 × 60 × 60 play area, and
// 5,000 in a box ten times the volume (the same crowding, so the figure shows how the cost grows
// with the count rather than with the contacts).
//   BM_PhysicsStep         our whole step: integration, broad and narrow phase, contact calls
//   BM_BroadPhase          our broad phase alone, on the same moving boxes
//   BM_BulletDbvt / BM_BulletAxisSweep   Bullet's broad phases on the same boxes
//   BM_BulletCollisionWorld              Bullet's broad + narrow phase on the same shapes
//   BM_StepVersusBullet    our step and Bullet's collision world taking turns in one run, and
//                          how many times faster ours is
// Every case moves the same scene by the same rule (straight lines, bouncing off the walls); the
// argument is the number of volumes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#ifdef KORVEL_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

using engine::Vec3;

constexpr float kDt = 0.02f;

// Half the side of the play area: 30 for 500 volumes, growing with the cube root of the count.
float HalfArea(size_t count) { return 30.0f * std::cbrt(float(count) / 500.0f); }

struct Mover {
  Vec3 position;
  Vec3 velocity;
  bool sphere;
  float size;  // sphere radius, or box half extent
};

std::vector<Mover> MakeScene(int64_t count) {
  std::mt19937 rng(12345);
  const float half = HalfArea(size_t(count));
  std::uniform_real_distribution<float> place(-half, half), speed(-10, 10), size(0.5f, 1.5f);
  std::vector<Mover> movers;
  for (int64_t i = 0; i < count; ++i)
    movers.push_back(
        {{place(rng), place(rng), place(rng)}, {speed(rng), speed(rng), speed(rng)}, i % 2 == 0, size(rng)});
  return movers;
}

// Turns a velocity back into the area once the position has left it.
void Bounce(const Vec3& p, Vec3& v, float half) {
  for (int a = 0; a < 3; ++a)
    if ((p[a] > half && v[a] > 0) || (p[a] < -half && v[a] < 0)) v[a] = -v[a];
}

void Advance(std::vector<Mover>& movers) {
  const float half = HalfArea(movers.size());
  for (Mover& m : movers) {
    m.position += m.velocity * kDt;
    Bounce(m.position, m.velocity, half);
  }
}

engine::Aabb BoundsOf(const Mover& m) { return {m.position - Vec3(m.size), m.position + Vec3(m.size)}; }

// Our physics with the scene's volumes as trigger spheres and boxes on moving bodies.
struct OurWorld {
  engine::Engine engine;
  std::vector<engine::Rigidbody*> bodies;
  float half;

  explicit OurWorld(int64_t count) : half(HalfArea(size_t(count))) {
    for (const Mover& m : MakeScene(count)) {
      engine::GameObject& o = engine.CreateGameObject("mover");
      o.transform().SetPosition(m.position);
      if (m.sphere) {
        auto& c = o.AddComponent<engine::SphereCollider>();
        c.radius = m.size;
        c.isTrigger = true;
      } else {
        auto& c = o.AddComponent<engine::BoxCollider>();
        c.size = Vec3(2 * m.size);
        c.isTrigger = true;
      }
      auto& body = o.AddComponent<engine::Rigidbody>();
      body.velocity = m.velocity;
      body.angularDrag = 0;
      bodies.push_back(&body);
    }
  }
  void Step() {
    engine::PhysicsSystem::Get().FixedStep(kDt);
    for (engine::Rigidbody* b : bodies) Bounce(b->transform().position(), b->velocity, half);
  }
  size_t contacts() const { return engine::PhysicsSystem::Get().contacts().size(); }
};

void BM_PhysicsStep(benchmark::State& state) {
  OurWorld world(state.range(0));
  for (auto _ : state) world.Step();
  state.counters["contacts"] = double(world.contacts());
}
BENCHMARK(BM_PhysicsStep)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_BroadPhase(benchmark::State& state) {
  std::vector<Mover> movers = MakeScene(state.range(0));
  std::vector<engine::Aabb> boxes(movers.size());
  engine::BroadPhase broad;
  size_t pairs = 0;
  for (auto _ : state) {
    Advance(movers);
    for (size_t i = 0; i < movers.size(); ++i) boxes[i] = BoundsOf(movers[i]);
    pairs = broad.FindPairs(boxes).size();
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["pairs"] = double(pairs);
}
BENCHMARK(BM_BroadPhase)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

#ifdef KORVEL_BENCH_BULLET

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }

// Bullet needs a dispatcher for any broad phase; this holds the whole set.
struct BulletKit {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
};

void RunBulletBroadPhase(benchmark::State& state, btBroadphaseInterface& broad) {
  BulletKit kit;
  std::vector<Mover> movers = MakeScene(state.range(0));
  std::vector<btBroadphaseProxy*> proxies;
  for (size_t i = 0; i < movers.size(); ++i) {
    engine::Aabb b = BoundsOf(movers[i]);
    proxies.push_back(
        broad.createProxy(Bt(b.min), Bt(b.max), 0, reinterpret_cast<void*>(i + 1), 1, -1, &kit.dispatcher));
  }
  for (auto _ : state) {
    Advance(movers);
    for (size_t i = 0; i < movers.size(); ++i) {
      engine::Aabb b = BoundsOf(movers[i]);
      broad.setAabb(proxies[i], Bt(b.min), Bt(b.max), &kit.dispatcher);
    }
    broad.calculateOverlappingPairs(&kit.dispatcher);
  }
  state.counters["pairs"] = double(broad.getOverlappingPairCache()->getNumOverlappingPairs());
  for (auto* p : proxies) broad.destroyProxy(p, &kit.dispatcher);
}

void BM_BulletDbvt(benchmark::State& state) {
  btDbvtBroadphase broad;
  RunBulletBroadPhase(state, broad);
}
BENCHMARK(BM_BulletDbvt)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_BulletAxisSweep(benchmark::State& state) {
  const float reach = HalfArea(size_t(state.range(0))) + 5;
  btAxisSweep3 broad(btVector3(-reach, -reach, -reach), btVector3(reach, reach, reach),
                     static_cast<unsigned short>(state.range(0) + 8));
  RunBulletBroadPhase(state, broad);
}
BENCHMARK(BM_BulletAxisSweep)->Arg(500)->Unit(benchmark::kMicrosecond);

// Bullet's collision world (broad and narrow phase) on the same shapes, moved by the same rule.
struct BulletWorld {
  BulletKit kit;
  btDbvtBroadphase broad;
  btCollisionWorld world{&kit.dispatcher, &broad, &kit.config};
  std::vector<Mover> movers;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  explicit BulletWorld(int64_t count) : movers(MakeScene(count)) {
    for (const Mover& m : movers) {
      if (m.sphere)
        shapes.push_back(std::make_unique<btSphereShape>(m.size));
      else
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(m.size, m.size, m.size)));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes.back().get());
      o->getWorldTransform().setOrigin(Bt(m.position));
      world.addCollisionObject(o.get());
      objects.push_back(std::move(o));
    }
  }
  ~BulletWorld() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  void Step() {
    Advance(movers);
    for (size_t i = 0; i < movers.size(); ++i) objects[i]->getWorldTransform().setOrigin(Bt(movers[i].position));
    world.performDiscreteCollisionDetection();
  }
  int contacts() {
    int touching = 0;
    for (int i = 0; i < kit.dispatcher.getNumManifolds(); ++i)
      touching += kit.dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    return touching;
  }
};

void BM_BulletCollisionWorld(benchmark::State& state) {
  BulletWorld world(state.range(0));
  for (auto _ : state) world.Step();
  state.counters["contacts"] = world.contacts();
}
BENCHMARK(BM_BulletCollisionWorld)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Both worlds in one run, in turns of 20 steps each (long enough for each to run with its own
// data in the caches, as it would in a game), so the ratio holds however the machine's speed
// drifts: our_us and bullet_us are the mean step times, times_faster bullet_us / our_us. One
// iteration is one turn of each.
void BM_StepVersusBullet(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kTurn = 20;
  OurWorld ours(state.range(0));
  BulletWorld theirs(state.range(0));
  Clock::duration ourTime{}, theirTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int k = 0; k < kTurn; ++k) ours.Step();
    const auto t1 = Clock::now();
    for (int k = 0; k < kTurn; ++k) theirs.Step();
    ourTime += t1 - t0;
    theirTime += Clock::now() - t1;
  }
  const double steps = double(state.iterations()) * kTurn;
  const double ourUs = std::chrono::duration<double, std::micro>(ourTime).count() / steps;
  const double theirUs = std::chrono::duration<double, std::micro>(theirTime).count() / steps;
  state.counters["our_us"] = ourUs;
  state.counters["bullet_us"] = theirUs;
  state.counters["times_faster"] = ourUs > 0 ? theirUs / ourUs : 0;
}
BENCHMARK(BM_StepVersusBullet)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

#endif  // KORVEL_BENCH_BULLET

}  // namespace
