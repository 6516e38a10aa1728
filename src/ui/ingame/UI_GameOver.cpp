/*
 * Runs the end screen as one timed process and turns each touch into a change of progress followed
 * by an event. Start hides the panel and takes the wave controller, so Display has to come after
 * it. Whether a continue is offered is settled once as the window opens, but Continue asks again
 * at the touch, because a video's readiness can change in between.
 */
#include "ui/ingame/UI_GameOver.h"

#include <string>

#include "core/GlobalData.h"
#include "economy/Ads_Manager.h"
#include "flow/UI_PlayerData.h"
#include "mission/GameController.h"
#include "mission/LevelProgress.h"
#include "mission/WaveController.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

// Missing global or game data counts as the ordinary edition, so a continue then depends on a
// ready video.
bool UI_GameOver::Premium() {
  const GlobalData* global = GlobalData::Instance();
  return global && global->gameData && global->gameData->premiumVersion;
}

bool UI_GameOver::CanContinue() { return Premium() || Ads_Manager::IsReadyVideo(AdsType::Default); }

void UI_GameOver::Start() {
  if (panel) panel->SetActive(false);
  if (GameController* game = GameController::instance()) waveController = game->_WaveController();
  if (restartButton) restartButton->TouchEvent.Subscribe(this, [this] { Restart(); });
  if (continueButton) continueButton->TouchEvent.Subscribe(this, [this] { Continue(); });
}

void UI_GameOver::Display() {
  displayed_ = true;
  StartProcess(DisplayProcess());
}

engine::Process UI_GameOver::DisplayProcess() {
  if (panel) panel->SetActive(true);
  if (panelAnim) UI_Tool::AnimOpen(*panelAnim, true);
  const int current = waveController ? waveController->CurrentCheckpoint() : 0;
  const int count = waveController ? waveController->CheckpointCount() : 0;
  // With 2 of 5 checkpoints the gauge target is 0.4; a count of 0 gives 0 instead of a division by
  // zero. At checkpoint 0 no continue is offered, even in the premium edition.
  const float progress = count > 0 ? float(current) / float(count) : 0.0f;
  const bool offer = current > 0 && CanContinue();
  if (offer && Premium() && continueImage && playSprite) continueImage->SetSprite(playSprite);

  if (offer) {
    if (restartSlider) restartSlider->SetValue(0);
    if (continueSlider) continueSlider->SetValue(0);
    if (checkpointContinueText)
      checkpointContinueText->SetText(std::to_string(current) + " / " + std::to_string(count));
    co_await engine::Wait(0.25f);
    if (maskAnimAd) maskAnimAd->StartAnim();
    // The gauge fills in its own process, so the wait below has to last as long as the fill for
    // the restart part to follow it.
    if (continueSlider) StartProcess(UI_Tool::SliderAnim(continueSlider, 0, progress, 1));
    co_await engine::Wait(1);
  } else {
    if (adContainer) adContainer->SetActive(false);
    if (separator) separator->SetActive(false);
    if (restartSlider) restartSlider->SetValue(0);
    if (bgTransform) {
      bgTransform->SetSizeDelta(restartOnlySize);
      // The size is set outright while the position is moved from where it stands: 237 up, about
      // half of the 475 taken from the height.
      bgTransform->SetAnchoredPosition(bgTransform->anchoredPosition() + engine::Vec2(0, restartOnlyRise));
    }
    co_await engine::Wait(0.25f);
  }

  if (maskAnimContinue) maskAnimContinue->StartAnim();
  if (checkpointRestartText) checkpointRestartText->SetText("0 / " + std::to_string(count));
  co_await engine::Wait(1);

  if (lineAnim) lineAnim->Play();
  if (UI_PlayerData* overlay = UI_PlayerData::Instance()) overlay->Open(true);
}

// A continue touch while no continue is possible is ignored; a second one repeats the request
// and the event (the mission controller reloads only once).
void UI_GameOver::Continue() {
  if (!CanContinue()) return;
  if (LevelProgress* progress = LevelProgress::instance()) progress->SaveCurrentProgress();
  Ads_Manager::ShowVideo(AdsType::Default, 0);
  // Set before the event, so that a listener already reads the right choice.
  PlayerContinue = true;
  ContinueEvent.Invoke();
}

void UI_GameOver::Restart() {
  // The first restart wins: a second touch neither resets the progress nor raises the event again.
  if (playerDecided) return;
  playerDecided = true;
  if (LevelProgress* progress = LevelProgress::instance()) progress->ResetProgress();
  PlayerContinue = false;
  RestartEvent.Invoke();
}

}  // namespace Korvel
