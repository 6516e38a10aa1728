// Physics step cost: 500 moving trigger spheres and boxes in a 60 × 60 × 60 play area.
//   BM_PhysicsStep         our whole step: integration, broad and narrow phase, contact calls
//   BM_BroadPhase          our sort-and-sweep alone, on the same moving boxes
//   BM_BulletDbvt / BM_BulletAxisSweep   Bullet's broad phases on the same boxes
//   BM_BulletCollisionWorld              Bullet's broad + narrow phase on the same shapes
// Every case moves the same scene by the same rule (straight lines, bouncing off the walls).
#include <benchmark/benchmark.h>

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

constexpr int kCount = 500;
constexpr float kHalfArea = 30;
constexpr float kDt = 0.02f;

struct Mover {
  Vec3 position;
  Vec3 velocity;
  bool sphere;
  float size;  // sphere radius, or box half extent
};

std::vector<Mover> MakeScene() {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> place(-kHalfArea, kHalfArea), speed(-10, 10), size(0.5f, 1.5f);
  std::vector<Mover> movers;
  for (int i = 0; i < kCount; ++i)
    movers.push_back({{place(rng), place(rng), place(rng)}, {speed(rng), speed(rng), speed(rng)}, i % 2 == 0, size(rng)});
  return movers;
}

// Turns a velocity back into the area once the position has left it.
void Bounce(const Vec3& p, Vec3& v) {
  for (int a = 0; a < 3; ++a)
    if ((p[a] > kHalfArea && v[a] > 0) || (p[a] < -kHalfArea && v[a] < 0)) v[a] = -v[a];
}

void Advance(std::vector<Mover>& movers) {
  for (Mover& m : movers) {
    m.position += m.velocity * kDt;
    Bounce(m.position, m.velocity);
  }
}

engine::Aabb BoundsOf(const Mover& m) { return {m.position - Vec3(m.size), m.position + Vec3(m.size)}; }

void BM_PhysicsStep(benchmark::State& state) {
  engine::Engine engine;
  std::vector<engine::Rigidbody*> bodies;
  for (const Mover& m : MakeScene()) {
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
  engine::PhysicsSystem& physics = engine::PhysicsSystem::Get();
  for (auto _ : state) {
    physics.FixedStep(kDt);
    for (engine::Rigidbody* b : bodies) Bounce(b->transform().position(), b->velocity);
  }
  state.counters["contacts"] = double(physics.contacts().size());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_BroadPhase(benchmark::State& state) {
  std::vector<Mover> movers = MakeScene();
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
BENCHMARK(BM_BroadPhase)->Unit(benchmark::kMicrosecond);

#ifdef KORVEL_BENCH_BULLET

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }

// Bullet needs a dispatcher for any broad phase; this holds the whole set.
struct BulletKit {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
};

void RunBulletBroadPhase(benchmark::State& state, btBroadphaseInterface& broad) {
  BulletKit kit;
  std::vector<Mover> movers = MakeScene();
  std::vector<btBroadphaseProxy*> proxies;
  for (size_t i = 0; i < movers.size(); ++i) {
    engine::Aabb b = BoundsOf(movers[i]);
    proxies.push_back(broad.createProxy(Bt(b.min), Bt(b.max), 0, reinterpret_cast<void*>(i + 1), 1, -1, &kit.dispatcher));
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
BENCHMARK(BM_BulletDbvt)->Unit(benchmark::kMicrosecond);

void BM_BulletAxisSweep(benchmark::State& state) {
  const float reach = kHalfArea + 5;
  btAxisSweep3 broad(btVector3(-reach, -reach, -reach), btVector3(reach, reach, reach), kCount + 8);
  RunBulletBroadPhase(state, broad);
}
BENCHMARK(BM_BulletAxisSweep)->Unit(benchmark::kMicrosecond);

void BM_BulletCollisionWorld(benchmark::State& state) {
  BulletKit kit;
  btDbvtBroadphase broad;
  btCollisionWorld world(&kit.dispatcher, &broad, &kit.config);
  std::vector<Mover> movers = MakeScene();
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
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
  for (auto _ : state) {
    Advance(movers);
    for (size_t i = 0; i < movers.size(); ++i) objects[i]->getWorldTransform().setOrigin(Bt(movers[i].position));
    world.performDiscreteCollisionDetection();
  }
  int touching = 0;
  for (int i = 0; i < kit.dispatcher.getNumManifolds(); ++i)
    touching += kit.dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
  state.counters["contacts"] = touching;
  for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_BulletCollisionWorld)->Unit(benchmark::kMicrosecond);

#endif  // KORVEL_BENCH_BULLET

}  // namespace
