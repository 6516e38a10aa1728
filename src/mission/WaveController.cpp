/*
 * Runs a mission as one long process. For each wave it starts a launch process per obstacle group,
 * polls until those have ended and the field is empty, then raises the events and pauses. Awake
 * has to copy the level's waves before that process begins; Start begins it at once or when the
 * warning stops. The saved checkpoint is the index of the wave to resume at, and from there
 * checkpoint and wave index advance together.
 */
#include "mission/WaveController.h"

#include <cmath>
#include <vector>

#include "core/EntityManager.h"
#include "core/GamePool.h"
#include "core/ObjectPooler.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "obstacles/Obstacle.h"
#include "obstacles/ObstacleManager.h"
#include "ui/toolkit/UI_Warning.h"

namespace Korvel {

using engine::Process;

void WaveController::Awake() {
  if (const auto& level = LevelManager::currentLevel) {
    waves = level->waveDatas;
    checkpointCredit = level->checkpointCredit;
  } else {
    engine::log::Error("WaveController: no current mission is set; there are no waves to play");
  }
}

// A saved checkpoint above 0 means a resumed mission, which skips the warning, as does a scene
// without one.
void WaveController::Start() {
  LevelProgress* progress = LevelProgress::instance();
  const int saved = progress ? progress->SavedProgress().checkpoint : 0;
  if (saved > 0 || !uiWarning) {
    BeginWaves();
    return;
  }
  // Subscribed before the warning starts, so its end cannot be missed.
  uiWarning->OnStopWarning.Subscribe(this, [this] { BeginWaves(); });
  uiWarning->StartWarning(3, 0.5f);
}

void WaveController::BeginWaves() {
  // stopped_ keeps a warning that ends after StopWaves from starting the waves; the handle test
  // keeps a second sequence from running beside the first.
  if (stopped_ || waveProcess_) return;
  LevelProgress* progress = LevelProgress::instance();
  currentCheckpoint_ = progress ? progress->SavedProgress().checkpoint : 0;
  waveProcess_ = StartProcess(WaveProcess());
}

void WaveController::StopWaves() {
  stopped_ = true;
  StopProcess(waveProcess_);
  for (engine::ProcessHandle h : launches_) StopProcess(h);
  launches_.clear();
}

Process WaveController::WaveProcess() {
  currentWave_ = currentCheckpoint_;
  const int count = int(waves.size());
  while (currentWave_ < count) {
    // The copy lives in this process's own frame, so changing `waves` while the process is
    // suspended cannot invalidate it.
    const WaveData wave = waves[size_t(currentWave_)];
    StartWaveEvent.Invoke();
    size_t step = 0;
    float timer = 0;
    while (step < wave.obstacles.size()) {
      // The delay counts from the previous group's launch, or from the wave's start for the first
      // group, not from the end of that group's launches. With delays 1 and 2, the groups start
      // just after 1 s and 3 s. At most one group starts per frame.
      if (timer > wave.obstacles[step].delay) {
        // Handles of finished launches are dropped here so the list does not grow through the
        // mission.
        std::erase_if(launches_,
                      [](engine::ProcessHandle h) { return !engine::Engine::Current().scheduler().IsRunning(h); });
        launches_.push_back(StartProcess(LaunchProcess(wave.obstacles[step])));
        timer = 0;
        ++step;
      }
      timer += engine::GameTime().deltaTime;
      co_await engine::NextFrame();
    }
    while (true) {
      ObstacleManager* obstacles = ObstacleManager::instance();
      // The field is sampled before the wait, so a wave ends half a second after it was found
      // clear. Without an obstacle manager only the launches count.
      const bool clear = AllObstaclesLaunched() && (!obstacles || obstacles->NoObstacles());
      co_await engine::Wait(kCheckInterval);
      if (clear) break;
    }
    WaveCompletedEvent.Invoke();
    if (currentWave_ < count - 1) {
      // Both counters move before the event, so a subscriber reads the new checkpoint. With three
      // waves this happens after waves 0 and 1; the last wave ends the mission instead.
      ++currentCheckpoint_;
      ++currentWave_;
      CheckpointReachedEvent.Invoke();
      co_await engine::Wait(checkpointDuration);
      continue;
    }
    co_await engine::Wait(kCheckInterval);
    AllWavesCompletedEvent.Invoke();
    co_return;
  }
  // A resume point beyond the mission, or a mission without waves.
  co_await engine::Wait(kCheckInterval);
  AllWavesCompletedEvent.Invoke();
}

int WaveController::RunningLaunches() const {
  if (!engine::Engine::HasCurrent()) return 0;
  const engine::Scheduler& scheduler = engine::Engine::Current().scheduler();
  int running = 0;
  for (engine::ProcessHandle h : launches_) running += scheduler.IsRunning(h);
  return running;
}

// The group is taken by value because the process outlives the call that starts it. A failed spawn
// is not counted but still uses up its number and its delay. The wait also follows the last
// obstacle, so the launch counts as running for one more spawnDelay.
Process WaveController::LaunchProcess(ObstacleProperty group) {
  for (int i = 0; i < group.number; ++i) {
    if (SpawnObstacle(group, i)) ++launchedObstacles_;
    co_await engine::Wait(group.spawnDelay);
  }
}

engine::Vec3 WaveController::SpawnPosition(const ObstacleProperty& property, int number) {
  const float t0 = property.curve.FirstKeyTime();
  const float t1 = property.curve.LastKeyTime();
  const int n = property.number;
  float t = t0;
  // Spreads the group evenly over the curve's time span, both ends included. With three obstacles
  // and keys from 0 to 1, t is 0, 0.5 and 1, which gives x = -28, 0 and 28. A single obstacle
  // stays at the first key, which also avoids dividing by zero.
  if (n >= 2) t = t0 + (float(number) / float(n - 1)) * (t1 - t0);
  return {56.0f * t - 28.0f, 0.0f, 50.0f * property.curve.Evaluate(t)};
}

engine::Vec3 WaveController::SpawnVelocity(const ObstacleProperty& property) {
  // Degrees to radians, measured from +z towards +x: angle 0 flies along +z, 90 along +x.
  const float a = property.angle * 0.017453292f;
  return engine::Vec3(std::sin(a), 0.0f, std::cos(a)) * property.speed;
}

engine::GameObject* WaveController::SpawnObstacle(const ObstacleProperty& property, int number) {
  GamePool* pools = GamePool::instance();
  if (!pools) {
    engine::log::Error("WaveController: no game pool in the scene; ", EnumName(property.obstacleName),
                       " cannot be launched");
    return nullptr;
  }
  engine::GameObject* obj = ObjectPooler::GetPooledObject(pools->Find(property.obstacleName));
  if (!obj) return nullptr;
  Obstacle* obstacle = obj->GetComponent<Obstacle>();
  if (!obstacle) {
    engine::log::Error("WaveController: the pool ", EnumName(property.obstacleName), " holds no obstacle");
    return obj;
  }
  engine::Quat orientation = engine::math::kIdentity;
  EntityManager* entities = EntityManager::instance();
  const auto rotation =
      entities ? entities->GetObstacleRotationType(property.obstacleName) : ObstaclesData::RotationType::NoRandom;
  if (rotation == ObstaclesData::RotationType::FullRandom)
    orientation = engine::Rand().Rotation();
  else if (rotation == ObstaclesData::RotationType::RandomYOnly)
    orientation = engine::math::Euler(0.0f, float(engine::Rand().Range(-180, 180)), 0.0f);
  obstacle->Init(SpawnPosition(property, number), orientation, SpawnVelocity(property), property.torque);
  return obj;
}

}  // namespace Korvel
