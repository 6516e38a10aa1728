#pragma once
// Runs an expedition in the game scene: a countdown, then the expedition's waves one after the
// other for ever (after the last wave the run goes on from the wave at succeedWaveCount), credits
// paid every waveDuration seconds, a run timer, and the end of the run when the ship is lost. The
// run's result is the time survived as a score percentage: 1 once the succeedWaveCount first wave
// periods are survived. After the run the player leaves, continues after a video (the scene
// reloads and the run resumes at the start of the wave in which the ship was lost, with the
// contract's progress kept), or, in the premium edition, retries from the beginning.
//
// The expedition screens sit on the floor above: the scene assembly connects their home,
// continue and confirmed-exit requests to Home, RequestContinue and ConfirmExitExpedition, and
// ActivePauseButtonEvent to the pause button.
#include <memory>
#include <string>
#include <vector>

#include "core/ExpeditionData.h"
#include "core/PoolNames.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Korvel {

class PlayerController;
class Ship;
class UI_Warning;

class ExpeditionController : public engine::Component {
 public:
  static ExpeditionController* instance() { return instance_.Get(); }

  // Authored.
  engine::Ref<engine::Camera> cam;
  engine::Ref<Ship> ship;
  engine::Ref<UI_Warning> uiWarning;
  float waveDuration = 30;
  float startDelay = 3;
  float showReportDelay = 2;

  engine::Ref<PlayerController> playerController;
  std::shared_ptr<const ExpeditionData> expeditionData;
  float Timer = 0;
  int CreditsWon = 0;
  bool stopTimer = true;
  bool stopping = false;
  int currentWave = 0;
  int totalWaveCount = 0;
  std::vector<ObstacleName> obstaclesToIgnore;

  engine::Event<> OnStartExpedition;
  engine::Event<engine::GameObject&> OnSpawnEntity;
  engine::Event<> OnWaveCompleted;
  engine::Event<int> OnWaveCompletedCredits;
  engine::Event<> OnExpeditionCompleted;
  // Whether the pause button may be offered (false once the run is over).
  engine::Event<bool> ActivePauseButtonEvent;

  // For the usage statistics: run name, percentage × 100, and the continue's or exit's details.
  static engine::Event<const std::string&, float> OnExpeditionCompleteScore;
  static engine::Event<const std::string&, float, int> OnContinueExpedition;
  static engine::Event<const std::string&, float, bool, bool> OnConfirmExitExpedition;
  static bool selectContinue;
  static bool tryContinue;
  static int continueCount;

  float ShowReportDelay() const { return showReportDelay; }
  float GetScorePercentage() const;
  bool ExpeditionSucceed() const { return GetScorePercentage() >= 1; }
  // The run ended (the ship was lost).
  bool Ended() const { return ended_; }
  // "Expedition " and the title.
  static std::string RunName();

  void AddObstacleToNotIgnore(const std::vector<ObstacleName>& obstacles);
  void ResetObstacleToIgnore();

  // The screens' requests: the report's continue button (a video, then the run resumes) or, in
  // the premium edition, its retry button; home; the confirmed exit (statistics only).
  void RequestContinue();
  void ContinueExpedition();
  void RetryExpedition();
  void Home();
  void ConfirmExitExpedition();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Process LaunchProcess();
  engine::Process WaveProcess();
  engine::Process WavePeriodProcess();
  engine::Process SpawnProcess(ObstacleProperty entry);
  void Launch();
  void ExpeditionCompleted();
  void ExpeditionExit();
  static bool Premium();

  bool ended_ = false;
  static engine::Ref<ExpeditionController> instance_;
  static const bool reset_;
};

}  // namespace Korvel
