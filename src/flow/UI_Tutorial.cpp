/*
 * Plays a timed list of hints through one animator. The static tutorialDone blocks further starts
 * once the list has finished, and the registered class reset clears it together with the instance.
 */
#include "flow/UI_Tutorial.h"

#include "core/Singleton.h"

namespace Korvel {

engine::Ref<UI_Tutorial> UI_Tutorial::instance_;
bool UI_Tutorial::tutorialDone = false;
const bool UI_Tutorial::reset_ = engine::Engine::RegisterClassReset([] {
  instance_.Reset();
  tutorialDone = false;
});

void UI_Tutorial::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  if (canvas) canvas->SetActive(true);
}

void UI_Tutorial::StartTutorial(float delay) {
  if (tutorialDone) return;
  StartProcess(HintProcess(delay));
}

engine::Process UI_Tutorial::HintProcess(float delay) {
  co_await engine::Wait(delay);
  for (size_t i = 0; i < tutos.size(); ++i) {
    co_await engine::Wait(tutos[i].tutoDelay);
    const Tuto& tuto = tutos[i];
    // Without an animator the delays still run and tutorialDone is still set at the end.
    if (!tutoAnim) continue;
    // A hint with no place plays wherever the animator already is.
    if (engine::Transform* at = tuto.TutoPos()) tutoAnim->gameObject().transform().SetPosition(at->position());
    tutoAnim->SetTrigger(tuto.tutoName == TutoName::Swipe ? tutoSwipeTrigger : tutoTouchTrigger);
  }
  tutorialDone = true;
}

}  // namespace Korvel
