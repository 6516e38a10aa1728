/*
 * Tests hand Build a list of waves made with Wave and Group, step the engine, and then read what
 * happened from two logs. Build puts the level in a static and creates the progress keeper before
 * it instantiates the scene, so both exist by the time the controller does. Note turns four of the
 * controller's events into short texts stamped with the engine's time. TimeOf looks such a text
 * up, and Live counts the obstacles in the manager's list.
 */
#pragma once
// A small game scene for the wave controller: a pool of still test obstacles (a sphere trigger,
// a body and hit points), the obstacle list, the registry, the progress keeper, the countdown and
// the wave controller playing the given waves.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "combat/Health.h"
#include "core/EntityManager.h"
#include "core/GamePool.h"
#include "engine/anim/KeyedCurve.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "mission/WaveController.h"
#include "obstacles/ObstacleManager.h"
#include "obstacles/SimpleObstacle.h"
#include "ui/toolkit/UI_Warning.h"

namespace mission_test {

inline engine::Template StillObstacle() {
  // The function fills in the object it is given, and the rb and health pointers set below point
  // to components of that same object.
  return {"Rock", [](engine::GameObject& go) {
            go.SetTag("Entity");
            auto& body = go.AddComponent<engine::Rigidbody>();
            // With gravity on, a rock of speed 0 would still fall out of its place.
            body.useGravity = false;
            go.AddComponent<engine::SphereCollider>().isTrigger = true;
            auto& health = go.AddComponent<Korvel::Health>();
            health.maxHealth = 1;
            auto& obstacle = go.AddComponent<Korvel::SimpleObstacle>();
            obstacle.obstacleName = Korvel::ObstacleName::Ast_S1;
            obstacle.rb = &body;
            obstacle.health = &health;
          }};
}

// A group of `number` still rocks along a 0..1 line.
inline Korvel::ObstacleProperty Group(int number, float delay = 0, float spawnDelay = 0.1f) {
  Korvel::ObstacleProperty g;
  g.delay = delay;
  g.number = number;
  g.spawnDelay = spawnDelay;
  // Both ends of the line hold 0.5, so the rocks of a group share one value wherever they fall
  // along it.
  g.curve = engine::KeyedCurve::Linear(0, 0.5f, 1, 0.5f);
  g.angle = 180;
  g.speed = 0;
  return g;
}

class WaveTest : public EngineTest {
 protected:
  // Builds the scene for a mission of these waves, resuming from `checkpoint`.
  Korvel::WaveController& Build(std::vector<Korvel::WaveData> waveList, int checkpoint = 0) {
    auto level = std::make_shared<Korvel::LevelData>();
    level->waveDatas = std::move(waveList);
    level->checkpointCredit = 30;
    // The level is static and outlasts the test, so each Build replaces the one left before it.
    Korvel::LevelManager::currentLevel = level;
    engine().CreateGameObject("Progress").AddComponent<Korvel::LevelProgress>();
    // A checkpoint of 0 leaves the new keeper untouched. For 2, say, ProgressData(2, 0) is added
    // and saved here, ahead of the controller.
    if (checkpoint > 0) {
      Korvel::LevelProgress::instance()->AddProgress(Korvel::ProgressData(checkpoint, 0));
      Korvel::LevelProgress::instance()->SaveCurrentProgress();
    }
    auto obstacles = std::make_shared<Korvel::ObstaclesData>();
    obstacles->obstacleDatas.push_back(
        {Korvel::ObstacleName::Ast_S1, Korvel::ObstaclesData::RotationType::NoRandom, 1});
    // The capture copies the shared pointer, so the obstacle data lives as long as the template's
    // function does.
    engine::Template scene{"Waves", [obstacles](engine::GameObject& go) {
                             auto& pool = go.AddComponent<Korvel::GamePool>();
                             pool.obstacles.emplace_back(Korvel::ObstacleName::Ast_S1, StillObstacle());
                             go.AddComponent<Korvel::ObstacleManager>();
                             go.AddComponent<Korvel::EntityManager>().obstaclesData = obstacles;
                             auto& warning = go.AddComponent<Korvel::UI_Warning>();
                             auto& controller = go.AddComponent<Korvel::WaveController>();
                             controller.uiWarning = &warning;
                           }};
    Korvel::WaveController& waves = *engine().Instantiate(scene)->GetComponent<Korvel::WaveController>();
    // Subscribing comes after Instantiate, so an event raised during instantiation would not be
    // noted. The wave number is read when the event fires, giving texts such as "start 1".
    waves.StartWaveEvent.Subscribe([this, &waves] { Note("start " + std::to_string(waves.CurrentWave())); });
    waves.WaveCompletedEvent.Subscribe([this, &waves] { Note("completed " + std::to_string(waves.CurrentWave())); });
    waves.CheckpointReachedEvent.Subscribe(
        [this, &waves] { Note("checkpoint " + std::to_string(waves.CurrentCheckpoint())); });
    waves.AllWavesCompletedEvent.Subscribe([this] { Note("all"); });
    return waves;
  }

  void Note(const std::string& what) {
    events.push_back(what);
    times.push_back(engine().time().time);
  }
  // Gives the time of the first entry with this exact text, or -1 when there is none; later
  // repeats are ignored.
  double TimeOf(const std::string& what) const {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i] == what) return times[i];
    return -1;
  }
  size_t Live() const { return Korvel::ObstacleManager::instance()->Obstacles().size(); }

  // The two lists grow together in Note, so times[i] belongs to events[i].
  std::vector<std::string> events;
  std::vector<double> times;
};

inline Korvel::WaveData Wave(std::vector<Korvel::ObstacleProperty> groups) {
  Korvel::WaveData w;
  w.obstacles = std::move(groups);
  return w;
}

}  // namespace mission_test
