#pragma once
// The menu's notice banner: it shows the queued transaction notices (GameFeedback) one at a time,
// oldest first, once the menu has been up for a second. A message wipes in with a light sweep
// and stays 3 s before it fades; an amount counts up from 0 over a second with its sign, in
// positiveColor (a gain) or negativeColor (an expense), to the ticking "feedback" sound. A notice
// leaves the queue only once it has been shown, so each takes 4.5 s (3 s shown, 0.5 s fade, 1 s
// gap) and one added meanwhile waits its turn.
//
// When a run is launched from the menu the banner stops listening: the menu is about to go, and
// what the run books waits in the queue for the next visit.
//
// The banner never takes touches (a faded banner must not swallow touches meant for what is
// under it).
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/process/Process.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_LightAnim.h"

namespace Korvel {

struct LoopingSound;

class UI_MenuFeedback : public engine::Component {
 public:
  // The banner's timing, in seconds of game time.
  static constexpr float kReadyDelay = 1;
  static constexpr float kShown = 3;
  static constexpr float kFade = 0.5f;
  static constexpr float kGap = 1;
  static constexpr float kCount = 1;  // the amount's count, and its tick sound

  UI_MenuFeedback() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ui::Text> feedbackText;
  engine::Ref<UI_LightAnim> feedbackAnim;
  engine::Ref<engine::ui::CanvasGroup> feedbackGroup;
  engine::Ref<engine::Animator> feedbackLightAnim;  // boolean "Fade"
  engine::Ref<engine::ui::Text> creditTransactionText;
  engine::Ref<UI_LightAnim> creditTransactionAnim;
  // The amount's backdrop (optional): up while the amount shows and faded out with it.
  engine::Ref<engine::ui::CanvasGroup> creditTransactionGroup;
  engine::Vec4 positiveColor{1, 1, 1, 1};
  engine::Vec4 negativeColor{1, 1, 1, 1};

  bool feedbackRunning() const { return feedbackRunning_; }
  bool isReady() const { return isReady_; }
  bool listening() const { return listening_; }

  void Awake() override;
  void Start() override;

 private:
  void ShowFeedback();
  void StopListening();
  engine::Process ReadyDelay();
  engine::Process FeedbackProcess();
  engine::Process TransactionProcess(int value);

  std::shared_ptr<LoopingSound> feedbackAudio_;
  engine::Connection addConnection_, launchConnection_;
  bool listening_ = false;
  bool feedbackRunning_ = false;
  bool isReady_ = false;
};

}  // namespace Korvel
