// A crowd in the real game scene, headless: 300 live obstacles of the shipped catalog's kinds
// (every group of every shipped mission in turn, each flying at its group's speed, heading and
// spin, from places all over the field), 200 live laser bullets fired from the ship into them and
// 50 live effects. The obstacles meet each other, the bullets hit them, the killed ones break or
// go back to their pools, and whatever ends is replaced at once, as a wave would launch it. The
// mission's own waves are stopped and the ship cannot be lost, so the crowd plays on.
//
// One benchmark iteration is one frame (1/60 s); the time is the frame's whole wall time.
// Counters: mean_ms, p99_ms and worst_ms of the frames (goal: at most 0.5 ms), the live counts
// averaged over the frames (obstacles, bullets, effects; volumes taking part in the physics,
// touching pairs, playing emitters and their particles), and the bullets' hits and the
// replacements a second of game time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "HeadlessMission.h"
#include "core/GamePool.h"
#include "core/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemUpdater.h"
#include "mission/BulletLauncher.h"
#include "mission/GameController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "mission/WaveController.h"
#include "obstacles/Obstacle.h"
#include "obstacles/ObstacleManager.h"
#include "obstacles/PooledEffects.h"
#include "scenes/PlayArea.h"
#include "services/SoundManager.h"

namespace {

using engine::Vec3;

constexpr int kObstacles = 300, kBullets = 200, kEffects = 50;
constexpr int kObstaclesPerFrame = 12, kBulletsPerFrame = 16;
// Newcomers keep this far from the obstacles already there (the largest kinds are 3 wide).
constexpr float kSpacing = 3;
constexpr float kShipClearance = 8;
constexpr int kWarmUpFrames = 120;

template <class Pools>
int LiveIn(const Pools& pools) {
  int n = 0;
  for (const auto& [name, pool] : pools)
    for (const auto& ref : pool.Instances())
      if (ref && ref->activeSelf()) ++n;
  return n;
}

// Plays the part of the waves: tops the crowd up every frame. How many bullets and effects are
// live is counted between frames (Count), outside the frame's time: it is the benchmark's
// bookkeeping, not the game's.
class CrowdKeeper : public engine::Component {
 public:
  std::vector<Korvel::ObstacleProperty> groups;
  engine::Ref<Korvel::BulletLauncher> launcher;
  engine::Ref<engine::Transform> muzzle;
  int64_t spawned = 0;  // obstacles launched
  int bullets = 0, effects = 0;

  void Count() {
    const Korvel::GamePool* pools = Korvel::GamePool::instance();
    bullets = pools ? LiveIn(pools->projectilePool) : 0;
    effects = pools ? LiveIn(pools->vfxPool) + LiveIn(pools->effectPool) : 0;
  }

  void Update() override {
    Korvel::ObstacleManager* manager = Korvel::ObstacleManager::instance();
    Korvel::GamePool* pools = Korvel::GamePool::instance();
    if (!manager || !pools || groups.empty()) return;
    engine::Random& random = engine::Rand();
    // Each newcomer takes a free place anywhere on the field (a few tries), at most a few a
    // frame, so that no crowd of newcomers lands on itself.
    const int obstacles = int(manager->Obstacles().size());
    for (int k = 0; k < std::min(kObstacles - obstacles, kObstaclesPerFrame); ++k) {
      const Korvel::ObstacleProperty& group = groups[next_++ % groups.size()];
      const Vec3 place = FreePlace(*manager, random);
      engine::GameObject* obstacle = Korvel::WaveController::SpawnObstacle(group, 0);
      if (obstacle) obstacle->transform().SetPosition(place);
      ++spawned;
    }
    // Straight up the field from all along the ship's line, a few a frame: bullets end when they
    // meet each other, and parallel ones spread out never do.
    const float line = muzzle ? muzzle->position().z : 0;
    for (int k = 0; k < std::min(kBullets - bullets, kBulletsPerFrame) && launcher; ++k)
      launcher->Fire({random.Range(-34.0f, 34.0f), 0, line}, engine::math::kIdentity);
    static constexpr Korvel::VFXName kinds[] = {Korvel::VFXName::AsteroidExplosion, Korvel::VFXName::CrystalExplosion,
                                                Korvel::VFXName::ProbeExplosion, Korvel::VFXName::LaserImpact};
    for (int live = effects; live < kEffects; ++live)
      Korvel::PooledEffects::Take(kinds[next_ % std::size(kinds)],
                                  Vec3(random.Range(-20.0f, 20.0f), 0, random.Range(0.0f, 36.0f)),
                                  engine::math::kIdentity);
  }

 private:
  static Vec3 FreePlace(const Korvel::ObstacleManager& manager, engine::Random& random) {
    Vec3 place(0);
    for (int attempt = 0; attempt < 8; ++attempt) {
      place = {random.Range(-42.0f, 42.0f), 0, random.Range(-12.0f, 44.0f)};
      bool free = engine::math::Distance(place, Korvel::PlayArea::kShipPosition) > kShipClearance;
      for (const auto& other : manager.Obstacles())
        if (free && other && engine::math::Distance(other->transform().position(), place) < kSpacing) {
          free = false;
          break;
        }
      if (free) break;
    }
    return place;
  }
  size_t next_ = 0;
};

void BM_Crowd(benchmark::State& state) {
  bench_support::HeadlessMission mission(0, 1, false);
  engine::Engine& e = mission.engine();
  Korvel::GameController& game = *Korvel::GameController::instance();
  mission.app->RunUntil([&] { return game.ship && game._WaveController(); }, 10);
  game._WaveController()->StopWaves();
  Korvel::ShipHealth& hull = *game.ship->shipHealth;
  hull.maxHealth = hull.damagedMaxHealth = 1e9f;
  hull.SetEnabled(false);
  hull.SetEnabled(true);

  engine::GameObject& keeperObject = e.CreateGameObject("Crowd");
  auto& launcher = keeperObject.AddComponent<Korvel::BulletLauncher>();
  launcher.projectileName = Korvel::ProjectileName::Laser;
  launcher.origin = &game.ship->transform();
  launcher.bulletSpeed = 45;
  launcher.bulletRate = 0;
  launcher.bulletDamage = 1;
  auto& keeper = keeperObject.AddComponent<CrowdKeeper>();
  keeper.launcher = &launcher;
  keeper.muzzle = &game.ship->transform();
  for (const auto& level : mission.content->levelDatas)
    for (const Korvel::WaveData& wave : level->waveDatas)
      for (const Korvel::ObstacleProperty& group : wave.obstacles)
        if (group.number > 0) keeper.groups.push_back(group);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) {
    keeper.Count();
    mission.app->Tick();
  }
  Korvel::GamePool& pools = *Korvel::GamePool::instance();
  std::vector<double> frames;
  frames.reserve(size_t(state.max_iterations));
  double obstacles = 0, bullets = 0, effects = 0, volumes = 0, contacts = 0, emitters = 0, particles = 0;
  engine::PhysicsSystem& physics = engine::PhysicsSystem::Get();
  const int hitsBefore = Korvel::SoundManager::PlayCount("laser_impact");
  const int64_t spawnedBefore = keeper.spawned;
  const double timeBefore = e.time().time;
  for (auto _ : state) {
    keeper.Count();
    const auto t0 = std::chrono::steady_clock::now();
    mission.app->Tick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    obstacles += double(Korvel::ObstacleManager::instance()->Obstacles().size());
    bullets += LiveIn(pools.projectilePool);
    effects += LiveIn(pools.vfxPool) + LiveIn(pools.effectPool);
    volumes += double(physics.colliderCount());
    contacts += double(physics.contacts().size());
    for (engine::ParticleSystem* ps : engine::ParticleSystemUpdater::Get().Emitters()) {
      emitters += 1;
      particles += ps->particleCount();
    }
  }
  const double n = double(frames.size());
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double f : frames) total += f;
  const double gameSeconds = e.time().time - timeBefore;
  state.counters["mean_ms"] = total / n * 1e3;
  state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)] * 1e3;
  state.counters["worst_ms"] = sorted.back() * 1e3;
  state.counters["obstacles"] = obstacles / n;
  state.counters["bullets"] = bullets / n;
  state.counters["effects"] = effects / n;
  state.counters["volumes"] = volumes / n;
  state.counters["contacts"] = contacts / n;
  state.counters["emitters"] = emitters / n;
  state.counters["particles"] = particles / n;
  state.counters["hits_per_s"] = double(Korvel::SoundManager::PlayCount("laser_impact") - hitsBefore) / gameSeconds;
  state.counters["replaced_per_s"] = double(keeper.spawned - spawnedBefore) / gameSeconds;
}
BENCHMARK(BM_Crowd)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace
