#pragma once
// Plays the current mission's waves in order: launches each wave's obstacle groups on their
// timetable, waits until the field is clear, counts checkpoints and pauses between waves.
// SpawnObstacle is the spawn geometry shared with the expeditions.
#include <memory>
#include <vector>

#include "core/WaveData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace engine {
class GameObject;
}

namespace Korvel {

class UI_Warning;

class WaveController : public engine::Component {
 public:
  WaveController() { wantsFrameCalls_ = false; }

  // Authored.
  float checkpointDuration = 5;
  engine::Ref<UI_Warning> uiWarning;
  int checkpointCredit = 50;  // replaced by the mission's at creation

  std::vector<WaveData> waves;

  engine::Event<> StartWaveEvent;
  engine::Event<> WaveCompletedEvent;
  engine::Event<> CheckpointReachedEvent;
  engine::Event<> AllWavesCompletedEvent;

  float CheckpointDuration() const { return checkpointDuration; }
  int CheckpointCount() const { return int(waves.size()) - 1; }
  int CurrentCheckpoint() const { return currentCheckpoint_; }
  int CheckpointCreditValue() const { return checkpointCredit; }
  int CurrentWave() const { return currentWave_; }
  bool IsLastWave() const { return currentWave_ >= int(waves.size()) - 1; }
  // Launch sequences of groups still running, and whether none is: a wave is over only when
  // every group it started has launched its last obstacle and the field is clear. (One shared
  // "launched" flag, set by whichever group finished last, let a wave end while a longer group
  // was between launches; its remaining obstacles then came during the checkpoint pause, with
  // the weapons off, or never.)
  int RunningLaunches() const;
  bool AllObstaclesLaunched() const { return RunningLaunches() == 0; }
  // Obstacles the launch sequences have put into play in this scene.
  int LaunchedObstacles() const { return launchedObstacles_; }

  // Stops the wave sequence and every launch still running; raises nothing.
  void StopWaves();
  // Launches obstacle `number` of `property`'s group from its pool; null if the pool has none.
  static engine::GameObject* SpawnObstacle(const ObstacleProperty& property, int number);
  // Where obstacle `number` of the group starts (no pool needed).
  static engine::Vec3 SpawnPosition(const ObstacleProperty& property, int number);
  static engine::Vec3 SpawnVelocity(const ObstacleProperty& property);

  void Awake() override;
  void Start() override;

  static constexpr float kCheckInterval = 0.5f;

 private:
  void BeginWaves();
  engine::Process WaveProcess();
  engine::Process LaunchProcess(ObstacleProperty group);

  int currentCheckpoint_ = 0;
  int currentWave_ = 0;
  int launchedObstacles_ = 0;
  bool stopped_ = false;
  engine::ProcessHandle waveProcess_;
  std::vector<engine::ProcessHandle> launches_;
};

}  // namespace Korvel
