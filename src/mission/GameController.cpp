/*
 * Runs one mission from scene start to its end, driven by events from the waves, the ship's health
 * and the home request. Start restores the saved checkpoint score and subscribes the handlers,
 * which pay and record as waves and checkpoints pass. Victory and Defeat both raise `gameStop`, so
 * whichever comes first settles the mission and the other does nothing. After that the end screens
 * call VictoryExit or Reload. Credits go straight into PlayerData::current, while
 * `checkpointCredits` keeps a running sum for the messages.
 */
#include "mission/GameController.h"

#include <cctype>
#include <climits>
#include <cmath>

#include "core/EntityManager.h"
#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "core/Singleton.h"
#include "economy/Ads_Manager.h"
#include "economy/GameFeedback.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "expedition/ExpeditionManager.h"
#include "flow/CinematicController.h"
#include "flow/GameModeController.h"
#include "flow/UI_Tutorial.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "mission/PlayerController.h"
#include "mission/ScoreController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "mission/WaveController.h"
#include "services/MusicManager.h"
#include "services/SoundManager.h"
#include "services/Vibration.h"
#include "ui/toolkit/UI_ScreenFader.h"

namespace Korvel {

using engine::Event;

engine::Ref<GameController> GameController::instance_;
int GameController::checkpointCredits = 0;
Event<const std::string&> GameController::OnLevelStarted;
Event<const std::string&, float, int> GameController::OnLevelCompleted;
Event<const std::string&, int> GameController::OnLevelFailed;
Event<const std::string&, int> GameController::OnLevelQuit;
Event<const std::string&, int> GameController::OnLevelRestart;
Event<const std::string&, int> GameController::OnLevelContinue;
Event<> GameController::CompleteLevelWithNoDamageEvent;
Event<> GameController::CompleteLevelWithoutCheckpointEvent;
Event<> GameController::CompleteLevelWithFullDamageEvent;
Event<> GameController::CompleteLevelEvent;
// These statics outlive any one scene's component, so the reset drops the instance, the credit sum
// and all static subscribers together; a subscriber left behind would be called into the next run.
const bool GameController::reset_ = engine::Engine::RegisterClassReset([] {
  instance_.Reset();
  checkpointCredits = 0;
  OnLevelStarted.Clear();
  OnLevelCompleted.Clear();
  OnLevelFailed.Clear();
  OnLevelQuit.Clear();
  OnLevelRestart.Clear();
  OnLevelContinue.Clear();
  CompleteLevelWithNoDamageEvent.Clear();
  CompleteLevelWithoutCheckpointEvent.Clear();
  CompleteLevelWithFullDamageEvent.Clear();
  CompleteLevelEvent.Clear();
});

std::string GameController::Name() {
  return LevelManager::currentLevel ? LevelManager::currentLevel->LevelName() : std::string("Mission ?");
}

// Without a wave controller the statistics events report checkpoint 0.
int GameController::CurrentCheckpointOf(const WaveController* waves) { return waves ? waves->CurrentCheckpoint() : 0; }

// The fraction is cut off, not rounded: a ratio of 0.5 on a score of 1001 gives 500.5 and pays
// 500. Without a mission or a score keeper it pays 0.
int GameController::FinalScoreCredits() const {
  const ScoreController* score = ScoreController::instance();
  if (!LevelManager::currentLevel || !score) return 0;
  // Worked out in float as it always was; a product past the int range (a score near the
  // largest with a ratio of 100 % or more) pays the most an int holds rather than overflowing.
  const float credits = LevelManager::currentLevel->ScoreRatio() * float(score->Score());
  // NaN fails both range tests below, and converting it to int is undefined, so it has to be
  // caught before the cast.
  if (std::isnan(credits)) return 0;
  // The limit is 2 to the power 31, which a float holds exactly; INT_MAX itself would round up to
  // it.
  if (credits >= 2147483648.0f) return INT_MAX;
  if (credits <= -2147483648.0f) return INT_MIN;
  return int(credits);
}

void GameController::Awake() { ClaimSingleInstance(instance_, *this); }

// The order matters. The saved progress is copied first, the score is restored from it, and only
// then does the saved checkpoint decide whether this is a fresh start or a resumed mission.
void GameController::Start() {
  if (GameModeController* mode = GameModeController::Instance()) mode->OnGoHome.Subscribe(this, [this] { GoHome(); });

  if (EntityManager* entities = EntityManager::instance())
    if (engine::GameObject* player = entities->PlayerInstance())
      playerController = player->GetComponent<PlayerController>();
  if (!playerController) engine::log::Error("GameController: the player template gives no PlayerController");
  if (playerController) playerController->Init(cam.Get(), ship.Get(), true);

  if (WaveController* waves = waveController.Get()) {
    waves->StartWaveEvent.Subscribe(this, [this] {
      if (playerController) playerController->StartPlayer();
    });
    waves->WaveCompletedEvent.Subscribe(this, [this] { OnWaveCompleted(); });
    waves->CheckpointReachedEvent.Subscribe(this, [this] { OnCheckpoint(); });
    waves->AllWavesCompletedEvent.Subscribe(this, [this] { Victory(); });
  }
  ShipHealth* health = ship ? ship->_ShipHealth() : nullptr;
  if (health) health->KilledEvent.Subscribe(this, [this] { Defeat(); });

  const LevelProgress* progress = LevelProgress::instance();
  const ProgressData saved = progress ? progress->SavedProgress() : ProgressData();
  if (ScoreController* score = ScoreController::instance()) score->Init(saved.score);

  // Checkpoint 0 means that nothing was saved, so the mission is announced and the credit sum
  // cleared. After a reload at checkpoint 2, say, neither happens, and credits paid before the
  // reload stay in the sum.
  const bool freshStart = saved.checkpoint <= 0;
  if (freshStart) {
    StartLevelFromBeginingEvent.Invoke();
    OnLevelStarted.Invoke(Name());
    checkpointCredits = 0;
    if (ship) ship->PlayAnim(Ship::ShipAnim::Enter);
  }
  SetUpAchievementChecks(freshStart);

  // The tutorial belongs to mission 0 alone; with another mission, or with none set, it is
  // switched off.
  if (UI_Tutorial* tutorial = UI_Tutorial::instance()) {
    if (LevelManager::currentLevel && LevelManager::currentLevel->levelID == 0)
      tutorial->StartTutorial(3.5f);
    else
      tutorial->DisableTutorial();
  }
}

// Subscribes the checks that turn this mission's own events into the static achievement events.
// They rest on `freshStart` because `playerTakeDamage` begins as false in each new component: a
// resumed mission would have forgotten damage taken before the reload.
void GameController::SetUpAchievementChecks(bool freshStart) {
  ShipHealth* health = ship ? ship->_ShipHealth() : nullptr;
  if (freshStart) {
    if (health) health->DamagedEvent.Subscribe(this, [this] { playerTakeDamage = true; });
    LevelCompletedEvent.Subscribe(this, [this] {
      if (!playerTakeDamage) CompleteLevelWithNoDamageEvent.Invoke();
    });
    LevelCompletedEvent.Subscribe(this, [] { CompleteLevelWithoutCheckpointEvent.Invoke(); });
  }
  // Reads the health left at the end of the wave, which works only because OnWaveCompleted raises
  // this event before it repairs the ship.
  WaveCompletedEvent.Subscribe(this, [this] {
    const ShipHealth* h = ship ? ship->_ShipHealth() : nullptr;
    if (h && h->_Health() <= 0 && waveController && waveController->IsLastWave())
      CompleteLevelWithFullDamageEvent.Invoke();
  });
  LevelCompletedEvent.Subscribe(this, [] { CompleteLevelEvent.Invoke(); });
}

// The event must come before the repair, since a subscriber from SetUpAchievementChecks reads the
// health as the wave left it. Once the mission is over, a late wave end neither repairs nor
// reports.
void GameController::OnWaveCompleted() {
  if (gameStop) return;
  WaveCompletedEvent.Invoke();
  if (playerController) playerController->StopPlayer();
  if (ShipHealth* health = ship ? ship->_ShipHealth() : nullptr) health->ManualRepair(health->MaxHealth(), 1);
}

void GameController::OnCheckpoint() {
  if (gameStop || !waveController) return;
  Ads_Manager::ShowBanner(waveController->checkpointDuration, 0);
  const ScoreController* score = ScoreController::instance();
  // This sets only the current progress. What a reload resumes from is the saved record, which
  // changes in LevelProgress::SaveCurrentProgress.
  if (LevelProgress* progress = LevelProgress::instance())
    progress->AddProgress(ProgressData(waveController->CurrentCheckpoint(), score ? score->Score() : 0));
  // The player gets the credits at once, whatever the outcome of the mission. The second sum only
  // remembers them for the end messages: two checkpoints of 50 leave 100 there.
  PlayerData::current.credits += waveController->checkpointCredit;
  checkpointCredits += waveController->checkpointCredit;
  CheckpointReachedEvent.Invoke();
}

// Pays and records first, then refreshes the unlocks, and raises the completion events last, so
// that subscribers find the player's record already up to date.
void GameController::Victory() {
  if (gameStop) return;
  gameStop = true;
  Ads_Manager::ShowBanner(10, 0);
  levelCompleted = true;
  if (playerController) playerController->StopPlayer();
  if (ship) ship->PlayAnim(Ship::ShipAnim::MoveForward);
  SoundManager::PlaySound("victory");
  MusicManager::StopMusic();

  const auto level = LevelManager::currentLevel;
  const ScoreController* scoreKeeper = ScoreController::instance();
  const int score = scoreKeeper ? scoreKeeper->Score() : 0;
  const int stars = scoreKeeper ? scoreKeeper->GetStarsScore() : 0;
  PlayerData& player = PlayerData::current;
  int paid = 0;
  // The sign is tested before the cast, because a negative id turned into size_t would become a
  // huge index.
  if (level && level->levelID >= 0 && size_t(level->levelID) < player.levelDatas.size()) {
    auto& entry = player.levelDatas[size_t(level->levelID)];
    // The completion credit is paid once per player: the flag set here keeps a replay of the
    // mission from paying it again.
    if (!entry.completed) {
      entry.completed = true;
      player.credits += level->primeCredit;
      paid = level->primeCredit;
      primeReceived_ = true;
    }
    if (entry.highScore < score) entry.highScore = score;
    // Compares with the stars stored before this run, so it must stand ahead of the update below.
    // Going from 2 stars to 3 pays; the stored 3 then stops the next three-star run from paying.
    // High score and stars only ever rise here.
    if (stars >= 3 && entry.stars <= 2) {
      player.credits += level->starsCredit;
      starsCreditReceived_ = true;
      paid += level->starsCredit;
    }
    if (entry.stars < stars) entry.stars = stars;
  } else if (level) {
    // Books nothing rather than writing past the player's list.
    engine::log::Error("GameController: the player's record has no entry for ", Name(),
                       "; its completion is not recorded");
  }
  // Unlike the two credits above, the score credits are paid on every victory, even for a mission
  // without an entry in the player's list.
  player.credits += FinalScoreCredits();
  // Runs after the entry is written, so missions that wait for this one to be completed can unlock
  // now.
  if (LevelManager* levels = LevelManager::Instance()) levels->UpdateData();

  std::string message = Name();
  // toupper is undefined for negative values other than EOF, which a plain char may hold for
  // non-ASCII letters; hence the cast.
  for (char& c : message) c = char(std::toupper(static_cast<unsigned char>(c)));
  // The message shows the whole mission's earnings, not just what was added here. With 200 for
  // completion, 50 for score and 80 from checkpoints it shows 330, though only 250 was paid in
  // this method.
  GameFeedback::AddFeedback(message + " COMPLETED", paid + FinalScoreCredits() + checkpointCredits);

  LevelCompletedEvent.Invoke();
  // Scoring 1500 where the mission asks 3000 gives 50. A target of 0 gives 0 instead of a division
  // by zero, and nothing caps the result at 100.
  const float percentage = level && level->levelScore != 0 ? float(score) / float(level->levelScore) * 100.0f : 0.0f;
  OnLevelCompleted.Invoke(Name(), percentage, stars);
  ActivePauseButtonEvent.Invoke(false);
}

// Leaves the player's record alone: checkpoint credits already paid are kept, and no completion,
// stars or score credits are booked.
void GameController::Defeat() {
  if (gameStop) return;
  gameStop = true;
  GameOverEvent.Invoke();
  OnLevelFailed.Invoke(Name(), CurrentCheckpointOf(waveController.Get()));
  Ads_Manager::ShowBanner(10, 0);
  if (ship) ship->PlayAnim(Ship::ShipAnim::Exit);
  Vibration::Vibrate(500);
  SoundManager::PlaySound("defeat");
  if (waveController) waveController->StopWaves();
  if (playerController) playerController->StopPlayer();
  ActivePauseButtonEvent.Invoke(false);
}

// Continue and Restart differ here only in the event they raise. The flag is never lowered in this
// class, so a second press on either button cannot start another reload.
void GameController::Reload(bool playerContinue) {
  if (reloading) return;
  reloading = true;
  if (GameModeController* mode = GameModeController::Instance()) mode->ReloadGame();
  const int checkpoint = CurrentCheckpointOf(waveController.Get());
  if (playerContinue)
    OnLevelContinue.Invoke(Name(), checkpoint);
  else
    OnLevelRestart.Invoke(Name(), checkpoint);
}

// Either starts the cut scene and leaves the next step to CinematicCompleted, or goes home
// directly. An id the cinematic controller does not know is logged and also leads home, so the
// player is not stuck on the end screen.
void GameController::VictoryExit() {
  const auto level = LevelManager::currentLevel;
  if (level && level->hasCinematic) {
    if (cinematicController && cinematicController->HasCinematicID(level->cinematicID)) {
      const GlobalData* global = GlobalData::Instance();
      // If the global data is missing, the player counts as not premium.
      const bool premium = global && global->gameData && global->gameData->premiumVersion;
      if (!premium && level->levelID == 0) Ads_Manager::ShowVideo(AdsType::Default, 0);
      cinematicController->OnCinematicCompleted.Subscribe(this, [this] { CinematicCompleted(); });
      StartProcess(CinematicProcess(level->cinematicID));
      return;
    }
    engine::log::Error("ERROR: TRY LAUNCH CINEMATIC WITH WRONG ID");
  }
  if (GameModeController* mode = GameModeController::Instance()) mode->LoadHome();
}

// Swaps the mission for the cut scene behind the fade. The first wait matches the fade-out of 1,
// so the player's UI and the listed objects vanish once it has run; after the second wait the
// fade-in starts, the mission camera goes off and the cut scene plays.
engine::Process GameController::CinematicProcess(int cinematicID) {
  ActivePauseButtonEvent.Invoke(false);
  UI_ScreenFader::FadeOut(1);
  MusicManager::StopMusic();  // fades the current track out over 1 s
  co_await engine::WaitRealtime(1);
  if (playerController) playerController->DisableUI();
  for (auto& obj : objectsToDisableForCinematic)
    if (obj) obj->SetActive(false);
  if (cinematicController) cinematicController->LoadCinematic(cinematicID);
  co_await engine::WaitRealtime(1);
  UI_ScreenFader::FadeIn(1);
  if (cam) cam->gameObject().SetActive(false);
  if (cinematicController) cinematicController->PlayCinematic();
}

void GameController::CinematicCompleted() {
  const auto level = LevelManager::currentLevel;
  GameModeController* mode = GameModeController::Instance();
  // An expedition follows directly only while its stored score is 0 or less. One that has been
  // scored, or an id outside the player's list, leads home.
  if (level && level->autoLoadLevel && level->autoLevelType == LevelType::Expedition) {
    const auto& expeditions = PlayerData::current.expeditionDatas;
    const int id = level->autoLevelId;
    const bool neverScored = id >= 0 && size_t(id) < expeditions.size() && expeditions[size_t(id)].scorePercentage <= 0;
    if (neverScored) {
      GameModeController::currentGameMode = GameMode::Expedition;
      ExpeditionManager::SelectExepedition(id);
      ExpeditionManager::SelectFirstContract();
      // The mission's checkpoint and score must be cleared before the reload, or they would carry
      // over into the expedition.
      if (LevelProgress* progress = LevelProgress::instance()) progress->ResetProgress();
      if (mode) mode->ReloadGame();
      return;
    }
  }
  if (mode) mode->LoadHome();
}

// After a victory the earlier message already included the checkpoint credits, so they are
// announced here only when the mission was left unfinished.
void GameController::GoHome() {
  if (!levelCompleted) GameFeedback::AddFeedback(checkpointCredits);
  OnLevelQuit.Invoke(Name(), CurrentCheckpointOf(waveController.Get()));
}

}  // namespace Korvel
