#pragma once
// The mission's game flow: wires the wave controller, the ship's health, the score keeper and the
// end screens together, pays checkpoint, completion, three-star and score credits into the
// player's record, records completion, high score and stars, decides what follows victory, and
// reloads the scene to continue or restart after a defeat. It never saves.
//
// The end and pause screens sit above the mission: the scene assembly connects their buttons to
// VictoryExit, Continue and Restart, and the pause button to ActivePauseButtonEvent.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "mission/WaveController.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Korvel {

class CinematicController;
class PlayerController;
class Ship;

class GameController : public engine::Component {
 public:
  GameController() { wantsFrameCalls_ = false; }
  static GameController* instance() { return instance_.Get(); }

  // Credits paid at checkpoints in this mission run; survives reloads, cleared on a fresh start.
  static int checkpointCredits;

  // Authored.
  engine::Ref<engine::Camera> cam;
  engine::Ref<Ship> ship;
  engine::Ref<CinematicController> cinematicController;
  engine::Ref<WaveController> waveController;
  std::vector<engine::Ref<engine::GameObject>> objectsToDisableForCinematic;

  engine::Ref<PlayerController> playerController;
  bool gameStop = false;
  bool levelCompleted = false;
  bool reloading = false;
  bool playerTakeDamage = false;

  engine::Event<> StartLevelFromBeginingEvent;
  engine::Event<> WaveCompletedEvent;
  engine::Event<> CheckpointReachedEvent;
  engine::Event<> LevelCompletedEvent;
  engine::Event<> GameOverEvent;
  // Whether the pause button may be offered (false once the mission is over or a cut scene runs).
  engine::Event<bool> ActivePauseButtonEvent;

  static engine::Event<const std::string&> OnLevelStarted;
  static engine::Event<const std::string&, float, int> OnLevelCompleted;  // name, score %, stars
  static engine::Event<const std::string&, int> OnLevelFailed;            // name, checkpoints
  static engine::Event<const std::string&, int> OnLevelQuit;
  static engine::Event<const std::string&, int> OnLevelRestart;
  static engine::Event<const std::string&, int> OnLevelContinue;

  static engine::Event<> CompleteLevelWithNoDamageEvent;
  static engine::Event<> CompleteLevelWithoutCheckpointEvent;
  static engine::Event<> CompleteLevelWithFullDamageEvent;
  static engine::Event<> CompleteLevelEvent;

  bool PrimeReceived() const { return primeReceived_; }
  bool StarsCreditReceived() const { return starsCreditReceived_; }
  int FinalScoreCredits() const;
  WaveController* _WaveController() const { return waveController.Get(); }

  void Awake() override;
  void Start() override;

  // The victory screen's way on: a cut scene if the mission has one, else home.
  void VictoryExit();
  // The game-over screen's choices: reload the scene at the last checkpoint, or from the start
  // (which of the two the progress decides; these only name the choice for the statistics).
  void Continue() { Reload(true); }
  void Restart() { Reload(false); }

 private:
  void SetUpAchievementChecks(bool freshStart);
  void OnWaveCompleted();
  void OnCheckpoint();
  void Victory();
  void Defeat();
  void Reload(bool playerContinue);
  void CinematicCompleted();
  void GoHome();
  engine::Process CinematicProcess(int cinematicID);
  static std::string Name();
  static int CurrentCheckpointOf(const WaveController* waves);

  static engine::Ref<GameController> instance_;
  static const bool reset_;
  bool primeReceived_ = false;
  bool starsCreditReceived_ = false;
};

}  // namespace Korvel
