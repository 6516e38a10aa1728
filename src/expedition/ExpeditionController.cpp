/*
 * Drives a run from launch to loss through processes on this component. Launch starts two side by
 * side: WaveProcess spawns obstacles, and WavePeriodProcess pays credits for each survived period.
 * Update advances Timer, from which the score is computed. The ship's KilledEvent leads to
 * ExpeditionCompleted, which freezes all of this, stores the best results and lets the contract
 * settle. A continue passes its state through ExpeditionProgress to the Start of the reloaded
 * scene, while a retry or an exit clears it.
 */
#include "expedition/ExpeditionController.h"

#include <algorithm>

#include "core/EntityManager.h"
#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "economy/Ads_Manager.h"
#include "economy/GameFeedback.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "expedition/ContractProgress.h"
#include "expedition/ExpeditionManager.h"
#include "expedition/ExpeditionProgress.h"
#include "flow/GameModeController.h"
#include "mission/PlayerController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "mission/WaveController.h"
#include "services/SoundManager.h"
#include "services/Vibration.h"
#include "ui/toolkit/UI_Warning.h"

namespace Korvel {

using engine::Event;
using engine::Process;

engine::Ref<ExpeditionController> ExpeditionController::instance_;
Event<const std::string&, float> ExpeditionController::OnExpeditionCompleteScore;
Event<const std::string&, float, int> ExpeditionController::OnContinueExpedition;
Event<const std::string&, float, bool, bool> ExpeditionController::OnConfirmExitExpedition;
bool ExpeditionController::selectContinue = false;
bool ExpeditionController::tryContinue = false;
int ExpeditionController::continueCount = 0;
const bool ExpeditionController::reset_ = engine::Engine::RegisterClassReset([] {
  instance_.Reset();
  OnExpeditionCompleteScore.Clear();
  OnContinueExpedition.Clear();
  OnConfirmExitExpedition.Clear();
  selectContinue = false;
  tryContinue = false;
  continueCount = 0;
});

std::string ExpeditionController::RunName() {
  const auto& expedition = ExpeditionManager::CurrentExpedition;
  return "Expedition " + (expedition ? expedition->title : std::string("?"));
}

// Lacking game data counts as the standard edition.
bool ExpeditionController::Premium() {
  const GlobalData* global = GlobalData::Instance();
  return global && global->gameData && global->gameData->premiumVersion;
}

void ExpeditionController::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  ResetObstacleToIgnore();
  // The timer stands still until Launch, so the start delay is not counted as time survived.
  stopTimer = true;
}

// The kinds in obstaclesToIgnore never spawn, so a contract that needs one of the probes depends
// on its removal from the list here.
void ExpeditionController::AddObstacleToNotIgnore(const std::vector<ObstacleName>& obstacles) {
  for (ObstacleName name : obstacles) std::erase(obstaclesToIgnore, name);
}

void ExpeditionController::ResetObstacleToIgnore() {
  obstaclesToIgnore = {ObstacleName::Probe_CUE, ObstacleName::Probe_Exploria};
}

void ExpeditionController::Start() {
  expeditionData = ExpeditionManager::CurrentExpedition;
  if (!expeditionData)
    engine::log::Error("ExpeditionController: no current expedition is set; there is nothing to fly");
  const ExpeditionProgress* progress = ExpeditionProgress::instance();
  const ExpeditionProgress::ProgressData saved =
      progress ? progress->SavedProgress() : ExpeditionProgress::ProgressData();
  // A saved timer above 0 marks a continue: the run takes up its wave and starts without the delay
  // or the warning. A continue from the first wave saved 0 and therefore begins like a new run,
  // with both.
  if (saved.timer > 0) {
    Timer = saved.timer;
    currentWave = saved.currentWave;
    totalWaveCount = saved.TotalWaveCount;
    startDelay = 0;
  } else if (uiWarning) {
    uiWarning->StartWarning(3, 0.5f);
  }

  if (EntityManager* entities = EntityManager::instance())
    if (engine::GameObject* player = entities->PlayerInstance())
      playerController = player->GetComponent<PlayerController>();
  if (!playerController) engine::log::Error("ExpeditionController: the player template gives no PlayerController");
  if (playerController) playerController->Init(cam.Get(), ship.Get(), true);
  if (ShipHealth* health = ship ? ship->_ShipHealth() : nullptr)
    health->KilledEvent.Subscribe(this, [this] { ExpeditionCompleted(); });
  if (ship) ship->PlayAnim(Ship::ShipAnim::Enter);
  if (GameModeController* mode = GameModeController::Instance())
    mode->OnGoHome.Subscribe(this, [this] { ExpeditionExit(); });
  ActivePauseButtonEvent.Invoke(true);
  StartProcess(LaunchProcess());
}

Process ExpeditionController::LaunchProcess() {
  if (startDelay > 0) co_await engine::Wait(startDelay);
  Launch();
}

// Both processes read expeditionData without a check of their own, so a run without data must stop
// here.
void ExpeditionController::Launch() {
  if (ended_ || !expeditionData) return;
  stopTimer = false;
  if (playerController) playerController->StartPlayer();  // the weapons' HUD shows
  StartProcess(WaveProcess());
  StartProcess(WavePeriodProcess());
  OnStartExpedition.Invoke();
}

void ExpeditionController::Update() {
  if (!stopTimer) Timer += engine::GameTime().deltaTime;
}

Process ExpeditionController::WaveProcess() {
  // The local shared_ptr keeps the data alive across the waits, even if the member changes.
  const std::shared_ptr<const ExpeditionData> data = expeditionData;
  const int n = int(data->waves.size());
  if (n == 0) {
    engine::log::Error("ExpeditionController: ", RunName(), " has no waves");
    co_return;
  }
  while (true) {
    // Past the last wave the run loops back. With 5 waves and succeedWaveCount 3 the indices run 0
    // to 4, then 3, 4, 3, 4. With succeedWaveCount 5 the clamp gives 4, so the last wave repeats.
    if (currentWave >= n || currentWave < 0) currentWave = std::clamp(data->succeedWaveCount, 0, n - 1);
    for (int i = currentWave; i < n; ++i) {
      float totalDelay = 0;
      for (const ObstacleProperty& entry : data->waves[size_t(i)].wave.obstacles) {
        // Delays add up from one entry to the next: delays of 5 and 10 s spawn at 5 and 15 s into
        // the wave.
        if (entry.delay > 0) co_await engine::Wait(entry.delay);
        // Started as a separate process so that an entry's own spawn delays do not hold up the
        // entries after it.
        StartProcess(SpawnProcess(entry));
        totalDelay += entry.delay;
      }
      // Fills the wave up to waveDuration: after delays of 5 and 10 s in a 30 s wave, 15 s remain.
      // If the delays already use up the time, the next wave follows at once.
      if (waveDuration - totalDelay > 0) co_await engine::Wait(waveDuration - totalDelay);
      // currentWave falls back when the waves loop, while totalWaveCount keeps rising;
      // ContinueExpedition needs the latter to work out the time survived.
      ++currentWave;
      ++totalWaveCount;
    }
  }
}

// The entry is taken by value because the coroutine outlives the caller's loop step. An ignored
// kind spawns nothing, yet its delay has already passed in WaveProcess, so the wave keeps its
// rhythm.
Process ExpeditionController::SpawnProcess(ObstacleProperty entry) {
  if (std::find(obstaclesToIgnore.begin(), obstaclesToIgnore.end(), entry.obstacleName) != obstaclesToIgnore.end())
    co_return;
  for (int k = 0; k < entry.number; ++k) {
    // Listeners are told only of objects that really spawned; ContractDestroy uses this to hook
    // its probes. A failed spawn still takes its spawnDelay.
    if (engine::GameObject* spawned = WaveController::SpawnObstacle(entry, k)) OnSpawnEntity.Invoke(*spawned);
    if (entry.spawnDelay > 0) co_await engine::Wait(entry.spawnDelay);
  }
}

Process ExpeditionController::WavePeriodProcess() {
  const std::shared_ptr<const ExpeditionData> data = expeditionData;
  const int n = int(data->waves.size());
  if (n == 0) co_return;
  // Starts from the resumed wave, then counts on its own, since currentWave belongs to
  // WaveProcess.
  int w = std::clamp(currentWave, 0, n - 1);
  while (true) {
    // The wait precedes the payment, so a period cut short by the loss of the ship earns nothing.
    co_await engine::Wait(waveDuration);
    const int credits = data->waves[size_t(w)].credits;
    PlayerData::current.credits += credits;
    CreditsWon += credits;
    OnWaveCompletedCredits.Invoke(credits);
    OnWaveCompleted.Invoke();
    // Stays on the last wave instead of looping back: with 5 waves, the sixth and later periods
    // pay the credits of index 4.
    if (w < n - 1) ++w;
  }
}

// Piecewise measure of the time survived. With 30 s waves, 10 waves and 4 to succeed, S is 120 and
// A is 300: 60 s gives 0.5, 210 s gives 1.5 and 390 s gives 2.5. The pieces meet at 1 and 2, so
// the score does not jump.
float ExpeditionController::GetScorePercentage() const {
  const int n = expeditionData ? int(expeditionData->waves.size()) : 0;
  const int succeed = expeditionData ? expeditionData->succeedWaveCount : 1;
  const float S = waveDuration * float(succeed);
  const float A = waveDuration * float(n);
  const float T = Timer;
  // No time survived is no score (the last rule below would make it negative), and an
  // expedition whose success waves are all its waves goes on at the same rate past 100 %.
  if (T <= 0 || S <= 0) return 0;
  if (T <= S || A <= S) return T / S;
  if (T <= A) return (T - S) / (A - S) + 1;
  return (T - A) / (A - S) + 2;
}

void ExpeditionController::ExpeditionCompleted() {
  // Only the first loss counts; a second call would report the run and show the banner again.
  if (ended_) return;
  ended_ = true;
  stopTimer = true;
  // Ends spawning and wave payments, and also a launch still waiting for its delay.
  StopAllProcesses();
  ActivePauseButtonEvent.Invoke(false);
  if (ship) ship->PlayAnim(Ship::ShipAnim::Exit);
  Vibration::Vibrate(500);
  SoundManager::PlaySound("defeat");
  if (playerController) playerController->StopPlayer();

  const float percentage = GetScorePercentage();
  auto& entries = PlayerData::current.expeditionDatas;
  const int id = expeditionData ? expeditionData->id : -1;
  // The expedition's id doubles as the index of its record. Time and percentage are raised
  // separately and never lowered.
  if (id >= 0 && size_t(id) < entries.size()) {
    auto& entry = entries[size_t(id)];
    if (Timer > entry.bestTime) entry.bestTime = Timer;
    if (percentage > entry.scorePercentage) entry.scorePercentage = percentage;
  } else if (expeditionData) {
    engine::log::Error("ExpeditionController: the player's record has no entry for ", RunName(),
                       "; its best time is not kept");
  }
  // Contracts hang on this event: the time contract stops its countdown and the contract
  // controller pays a reached goal.
  OnExpeditionCompleted.Invoke();
  OnExpeditionCompleteScore.Invoke(RunName(), percentage * 100);
  Ads_Manager::ShowBanner(10, showReportDelay);
}

void ExpeditionController::RequestContinue() {
  if (Premium())
    RetryExpedition();
  else
    ContinueExpedition();
}

void ExpeditionController::ContinueExpedition() {
  // Without a video ready the request changes nothing, and the report can ask again.
  if (!Ads_Manager::IsReadyVideo(AdsType::Default)) return;
  Ads_Manager::ShowVideo(AdsType::Default, 0);
  selectContinue = true;
  OnContinueExpedition.Invoke(RunName(), GetScorePercentage() * 100, continueCount);
  if (stopping) return;
  stopping = true;
  // Saves the start of the lost wave, not the moment of the loss: at 75 s with 30 s waves, two are
  // complete and the timer resumes at 60. CreditsWon covers this scene alone, so the earlier sum
  // is added.
  if (ExpeditionProgress* progress = ExpeditionProgress::instance())
    progress->SetProgress(waveDuration * float(totalWaveCount), progress->SavedProgress().credits + CreditsWon,
                          currentWave, totalWaveCount);
  if (GameModeController* mode = GameModeController::Instance()) mode->ReloadGame();
}

void ExpeditionController::RetryExpedition() {
  if (!Premium() || stopping) return;
  stopping = true;
  // Must come before the reset below, which clears AlreadyCompleted. GetNextContract stores the
  // new choice and ContractOf reads it back; an unpaid contract is simply flown again.
  if (ContractProgress::AlreadyCompleted && expeditionData)
    if (ExpeditionManager* manager = ExpeditionManager::Instance()) {
      manager->GetNextContract(expeditionData->id);
      ExpeditionManager::SelectContract(manager->ContractOf(expeditionData->id));
    }
  if (ExpeditionProgress* progress = ExpeditionProgress::instance()) progress->ResetProgress();
  ContractProgress::ResetProgress();
  if (GameModeController* mode = GameModeController::Instance()) mode->ReloadGame();
}

void ExpeditionController::Home() {
  if (stopping) return;
  stopping = true;
  if (GameModeController* mode = GameModeController::Instance()) mode->LoadHome();
}

// Runs on OnGoHome. The credits shown were booked wave by wave, so this only reports them. The
// next contract is drawn whether or not this one was completed.
void ExpeditionController::ExpeditionExit() {
  if (CreditsWon > 0) GameFeedback::AddFeedback("EXPEDITION CREDITS", CreditsWon);
  if (expeditionData)
    if (ExpeditionManager* manager = ExpeditionManager::Instance()) manager->GetNextContract(expeditionData->id);
  if (ExpeditionProgress* progress = ExpeditionProgress::instance()) progress->ResetProgress();
  ContractProgress::ResetProgress();
  selectContinue = false;
  tryContinue = false;
  continueCount = 0;
}

void ExpeditionController::ConfirmExitExpedition() {
  OnConfirmExitExpedition.Invoke(RunName(), GetScorePercentage() * 100, tryContinue, selectContinue);
}

}  // namespace Korvel
