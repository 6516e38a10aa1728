#include "ui/ingame/UI_Mission.h"

#include "mission/GameController.h"
#include "mission/ScoreController.h"
#include "mission/WaveController.h"

namespace Korvel {

std::string CheckpointCounter(const WaveController& waves) {
  return std::to_string(waves.CurrentCheckpoint()) + " / " + std::to_string(waves.CheckpointCount());
}

void UI_Mission::Start() {
  score_ = ScoreController::instance();
  if (GameController* game = GameController::instance()) waves_ = game->_WaveController();
  if (score_) {
    score_->ScoreChangeEvent.Subscribe(this, [this] { ShowScore(); });
    score_->ScoreIncreaseEvent.Subscribe(this, [this](int value) { ShowGain(value); });
  }
  if (waves_) waves_->CheckpointReachedEvent.Subscribe(this, [this] { ShowCheckpoint(); });
  StartProcess(FirstCounterProcess());
}

engine::Process UI_Mission::FirstCounterProcess() {
  // At the end of the first frame every controller has started (a resumed mission has set its
  // checkpoint and its saved score by then).
  co_await engine::EndOfFrame();
  ShowCheckpoint();
  // The score keeper may have announced a resumed score before this label listened.
  ShowScore();
}

void UI_Mission::ShowScore() {
  if (scoreText && score_) scoreText->SetText(std::to_string(score_->Score()));
}

void UI_Mission::ShowGain(int value) {
  // An obstacle that leaves play without points still reports its (zero) gain; a "+ 0" popping up
  // reads as a bug to a player, so only real gains show.
  if (value <= 0) return;
  if (scoreAnim) scoreAnim->SetTrigger(scoreTrigger);
  if (scoreAnimText) scoreAnimText->SetText("+ " + std::to_string(value));
}

void UI_Mission::ShowCheckpoint() {
  if (checkpointText && waves_) checkpointText->SetText(CheckpointCounter(*waves_));
}

}  // namespace Korvel
