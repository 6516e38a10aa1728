/*
 * Runs the timed summary of a reached checkpoint. Start finds the wave controller and the first
 * score mark; Display turns the panel on and launches DisplayProcess, a coroutine that resets the
 * animations and then reveals progress, score and credits in turn. lastScore carries over from one
 * display to the next, as the point where the score gauge and counter start.
 */
#include "ui/ingame/UI_Checkpoint.h"

#include <algorithm>
#include <string>

#include "core/GlobalMethod.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/ScoreController.h"
#include "mission/WaveController.h"
#include "ui/ingame/UI_Mission.h"
#include "ui/toolkit/UI_NumberAnim.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

void UI_Checkpoint::Start() {
  if (panel) panel->SetActive(false);
  // Without a game or score controller, waveController and lastScore keep the values they had.
  if (GameController* game = GameController::instance()) waveController = game->_WaveController();
  if (ScoreController* score = ScoreController::instance()) lastScore = score->LastScore();
}

int UI_Checkpoint::WavesScore(int currentWave) {
  const auto& level = LevelManager::currentLevel;
  if (!level) return 0;
  int sum = 0;
  // Capped at the level's wave count, so no index passes the last wave. With currentWave 3 and
  // five waves, the sum covers indexes 0, 1 and 2.
  const int count = std::min(currentWave, int(level->waveDatas.size()));
  for (int i = 0; i < count; ++i) sum += level->waveDatas[size_t(i)].waveScore;
  return sum;
}

void UI_Checkpoint::Display() {
  if (panel) panel->SetActive(true);
  const float duration = waveController ? waveController->CheckpointDuration() : 0;
  StartProcess(DisplayProcess(duration));
}

engine::Process UI_Checkpoint::DisplayProcess(float duration) {
  // Clears what an earlier display left behind, so the wipes and lights can play from the start
  // again.
  if (lineAnim) lineAnim->Stop();
  if (panelAnim) UI_Tool::AnimOpen(*panelAnim, true);
  for (UI_ImageAnim* light : {lightAnimProgress.Get(), lightAnimCredit.Get(), lightAnimScore.Get()})
    if (light) light->ResetAnim();
  for (UI_MaskAnim* mask : {maskAnimProgress.Get(), maskAnimScore.Get(), maskAnimCredit.Get()})
    if (mask) mask->ResetAnim();
  const int current = waveController ? waveController->CurrentCheckpoint() : 0;
  const int count = waveController ? waveController->CheckpointCount() : 0;
  if (checkpointText && waveController) checkpointText->SetText(CheckpointCounter(*waveController));
  // A level has at least one checkpoint; a catalog that gives none must not divide by zero.
  const float perCheckpoint = count > 0 ? 1.0f / float(count) : 0.0f;
  // The gauge runs from the previous checkpoint's share to this one's: with 4 checkpoints and
  // current at 2, from 0.25 to 0.5.
  const float lastProgress = current > 0 ? float(current - 1) * perCheckpoint : 0.0f;
  const float currentProgress = float(current) * perCheckpoint;
  co_await engine::Wait(0.25f);

  if (maskAnimProgress) maskAnimProgress->StartAnim();
  if (progressSlider) StartProcess(UI_Tool::SliderAnim(progressSlider, lastProgress, currentProgress, 0.5f));
  co_await engine::Wait(0.5f);

  if (maskAnimScore) maskAnimScore->StartAnim();
  {
    ScoreController* keeper = ScoreController::instance();
    const int score = keeper ? keeper->Score() : 0;
    const int wavesScore = WavesScore(waveController ? waveController->CurrentWave() : 0);
    // Every wave is worth a positive score; without one the gauge stays put instead of
    // dividing by zero.
    const float perPoint = wavesScore > 0 ? 1.0f / float(wavesScore) : 0.0f;
    // With wavesScore 200, lastScore 50 and score 150, the gauge moves from 0.25 to 0.75.
    if (scoreSlider)
      StartProcess(UI_Tool::SliderAnim(scoreSlider, float(lastScore) * perPoint, float(score) * perPoint, 0.5f));
    if (scoreText && UI_NumberAnim::Instance())
      UI_NumberAnim::Instance()->StartAnim(*scoreText, float(lastScore), float(score), 0.5f, "",
                                           " / " + GlobalMethod::DisplayCredit(wavesScore));
    // Must follow the two animations above, which take the old value as their starting point.
    if (keeper) lastScore = keeper->LastScore();
  }
  co_await engine::Wait(0.5f);

  if (maskAnimCredit) maskAnimCredit->StartAnim();
  if (creditText && UI_NumberAnim::Instance() && waveController)
    UI_NumberAnim::Instance()->StartAnim(*creditText, 0, float(waveController->CheckpointCreditValue()), 0.5f, "+ ",
                                         "");
  co_await engine::Wait(0.25f);

  if (lineAnim) lineAnim->Play();
  // The waits above add up to 0.25 + 0.5 + 0.5 + 0.25 = 1.5 s, so with a duration of 5 s there are
  // 3.5 s left. Changing one of them means changing this number too.
  co_await engine::Wait(duration - 1.5f);

  if (panelAnim) UI_Tool::AnimOpen(*panelAnim, false);
}

}  // namespace Korvel
