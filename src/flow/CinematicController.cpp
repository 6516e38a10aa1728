/*
 * Loads a cut scene by id and plays it. LoadCinematic must come first: it makes the instance and
 * leaves it disabled; PlayCinematic enables it and starts one process that times the end and one
 * that shows the captions. A skip sets stopCinematic_, which both test after their waits, and
 * SkipProcess takes over the fade and the completion event. A touch of the screen only brings up
 * the skip image for a few seconds.
 */
#include "flow/CinematicController.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "ui/toolkit/UI_ScreenFader.h"
#include "ui/toolkit/UI_Tool.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

engine::Event<const std::string&> CinematicController::OnStartCinematic;
engine::Event<const std::string&> CinematicController::OnSkipCinematic;
const bool CinematicController::reset_ = engine::Engine::RegisterClassReset([] {
  OnStartCinematic.Clear();
  OnSkipCinematic.Clear();
});

namespace {
constexpr float kFadeSeconds = 1;
constexpr float kTypeSeconds = 1;  // a caption is typed in over this
constexpr float kCaptionFadeSeconds = 1.5f;
constexpr float kSkipShownSeconds = 3;
}  // namespace

void CinematicController::Awake() {
  if (cinematicUI) cinematicUI->SetActive(false);
  if (skipButton) skipButton->TouchEvent.Subscribe(this, [this] { Skip(); });
  if (screenTouch) screenTouch->TouchEvent.Subscribe(this, [this] { ScreenTouch(); });
  if (skipImage) {
    skipImage->SetRaycastTarget(false);
    UI_Tool::SetGraphicAlpha(*skipImage, 0);
  }
  if (titleText) titleText->SetText("");
}

bool CinematicController::HasCinematicID(int id) const {
  for (const CinematicData& data : cinematicDatas)
    if (data.id == id) return true;
  return false;
}

void CinematicController::LoadCinematic(int id) {
  // The old cut scene goes before the lookup, so after a failed load nothing is loaded and
  // PlayCinematic reports an error instead of replaying it.
  if (Cinematic* loaded = currentCinematic_.Get()) loaded->Delete();
  currentCinematic_.Reset();
  cinematicPlayer_.Reset();
  currentId_ = -1;
  const CinematicData* found = nullptr;
  for (const CinematicData& data : cinematicDatas)  // the last one with the id wins
    if (data.id == id) found = &data;
  if (!found) {
    engine::log::Error("ERROR: CINEMATIC NOT FOUND !");
    return;
  }
  engine::GameObject* made = engine::Engine::Current().Instantiate(
      found->cinematicTemplate, cinematicContainer ? &cinematicContainer->transform() : nullptr);
  Cinematic* cinematic = made ? made->GetComponent<Cinematic>() : nullptr;
  if (!cinematic) {
    engine::log::Error("CinematicController: the template of cut scene ", id, " has no Cinematic at its root");
    // The instance already exists at this point and would stay in the scene if it were not
    // destroyed.
    if (made) engine::Destroy(made);
    return;
  }
  cinematic->Enable(false);
  currentCinematic_ = cinematic;
  cinematicPlayer_ = cinematic->cinematicPlayer;
  currentId_ = id;
}

void CinematicController::PlayCinematic() {
  Cinematic* cinematic = currentCinematic_.Get();
  if (!cinematic) {
    engine::log::Error("ERROR: NO CINEMATIC LOADED !");
    return;
  }
  if (cinematicUI) cinematicUI->SetActive(true);
  cinematic->Enable(true);
  float length = 0;
  if (engine::TimelinePlayer* player = cinematicPlayer_.Get()) {
    player->Play();
    length = float(player->duration());
  }
  StartProcess(EndProcess(length));
  StartProcess(CaptionProcess(cinematic->cinematicSteps));
  OnStartCinematic.Invoke(std::to_string(currentId_));
}

engine::Process CinematicController::EndProcess(float length) {
  // Wakes one fade before the end: a 10 s timeline waits 9 s and fades for 1 s, so completion
  // falls at 10 s.
  co_await engine::Wait(length - kFadeSeconds);
  if (stopCinematic_) co_return;  // the skip fades and completes on its own
  UI_ScreenFader::FadeOut(kFadeSeconds);
  co_await engine::Wait(kFadeSeconds);
  // Tested again because a skip can come during the fade; SkipProcess then sends the completion,
  // and sending it here too would report it twice.
  if (!stopCinematic_) OnCinematicCompleted.Invoke();
}

// The steps are taken by value, so the process keeps its own copy across its waits even if the
// Cinematic is deleted.
engine::Process CinematicController::CaptionProcess(std::vector<CinematicStep> steps) {
  for (const CinematicStep& step : steps) {
    // Delays add up, each counted from the end of the previous caption's duration: after a step
    // with delay 1 and duration 3, a step with delay 2 shows at 6 s. A step that is passed over
    // still spends its delay, but not its duration.
    co_await engine::Wait(step.delay);
    if (stopCinematic_) co_return;
    if (step.stepName != CinematicStep::StepName::Text || !titleText) continue;
    // The previous caption faded the label out: each caption starts at full opacity.
    UI_Tool::SetGraphicAlpha(*titleText, 1);
    StartProcess(UI_Tool::ProgressiveTextAnim(titleText, step.text, kTypeSeconds));
    co_await engine::Wait(step.duration);
    if (stopCinematic_) co_return;
    StartProcess(UI_Tool::FadeGraphic(titleText, kCaptionFadeSeconds, true, 0));
  }
}

void CinematicController::ScreenTouch() {
  // Further touches are ignored for the whole cycle of 3 + 1 s, so an older cycle cannot hide the
  // image during a newer one.
  if (touchingScreen_) return;
  touchingScreen_ = true;
  StartProcess(ScreenTouchProcess());
}

engine::Process CinematicController::ScreenTouchProcess() {
  if (skipImage) {
    skipImage->SetRaycastTarget(true);
    StartProcess(UI_Tool::FadeGraphic(skipImage, 0.3f, false, 1));
  }
  co_await engine::Wait(kSkipShownSeconds);
  if (skipImage) {
    // Touches stop counting as soon as the image starts to fade out.
    skipImage->SetRaycastTarget(false);
    StartProcess(UI_Tool::FadeGraphic(skipImage, 1, true, 0));
  }
  co_await engine::Wait(1);
  touchingScreen_ = false;
}

void CinematicController::Skip() {
  if (stopCinematic_) return;
  stopCinematic_ = true;
  StartProcess(SkipProcess());
  OnSkipCinematic.Invoke(std::to_string(currentId_));
}

engine::Process CinematicController::SkipProcess() {
  UI_ScreenFader::FadeOut(kFadeSeconds);
  co_await engine::Wait(kFadeSeconds);
  OnCinematicCompleted.Invoke();
}

}  // namespace Korvel
