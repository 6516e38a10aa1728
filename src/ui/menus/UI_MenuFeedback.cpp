/*
 * Plays the queued notices one after another in a single coroutine loop. Start begins the opening
 * delay, and both its end and every add event lead to ShowFeedback, which starts the loop only
 * when isReady_ is set and feedbackRunning_ is clear. The loop takes the front notice until the
 * queue is empty, so notices added meanwhile need no start of their own. An amount runs in a
 * process of its own beside the message.
 */
#include "ui/menus/UI_MenuFeedback.h"

#include <cstdlib>
#include <string>

#include "economy/GameFeedback.h"
#include "services/SoundManager.h"
#include "ui/menus/GameMenu.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

void UI_MenuFeedback::Awake() {
  addConnection_ = GameFeedback::OnAddFeedback.Subscribe(this, [this] { ShowFeedback(); });
  launchConnection_ = GameMenu::OnLaunchGame.Subscribe(this, [this] { StopListening(); });
  listening_ = true;
  if (feedbackGroup) {
    feedbackGroup->SetAlpha(0);
    feedbackGroup->SetBlocksRaycasts(false);
  }
  if (creditTransactionText) UI_Tool::SetGraphicAlpha(*creditTransactionText, 0);
  if (creditTransactionGroup) {
    creditTransactionGroup->SetAlpha(0);
    creditTransactionGroup->SetBlocksRaycasts(false);
  }
}

void UI_MenuFeedback::Start() { StartProcess(ReadyDelay()); }

void UI_MenuFeedback::StopListening() {
  GameFeedback::OnAddFeedback.Unsubscribe(addConnection_);
  GameMenu::OnLaunchGame.Unsubscribe(launchConnection_);
  listening_ = false;
}

engine::Process UI_MenuFeedback::ReadyDelay() {
  co_await engine::Wait(kReadyDelay);
  isReady_ = true;
  // Add events raised during the delay were turned away by ShowFeedback, so the queue is looked at
  // once here; otherwise those notices would wait for the next add.
  if (!GameFeedback::Feedbacks().empty()) ShowFeedback();
}

void UI_MenuFeedback::ShowFeedback() {
  // A second loop would show the same front notice again and release notices the first had not
  // shown.
  if (feedbackRunning_ || !isReady_) return;
  feedbackRunning_ = true;
  StartProcess(FeedbackProcess());
}

engine::Process UI_MenuFeedback::FeedbackProcess() {
  while (!GameFeedback::Feedbacks().empty()) {
    // A copy: the queue may grow (and move its notices) while this one is shown.
    const Feedback feedback = GameFeedback::Feedbacks().front();
    // A zero amount is left out: TransactionProcess would give it a minus sign, since it tests
    // value > 0.
    if (feedback.HasTransaction() && feedback.TransactionValue != 0)
      StartProcess(TransactionProcess(feedback.TransactionValue));
    if (feedback.HasMessage()) {
      if (feedbackAnim) feedbackAnim->ResetAnim();
      if (feedbackGroup) feedbackGroup->SetAlpha(1);
      if (feedbackAnim) feedbackAnim->PlayAnim();
      if (feedbackText) feedbackText->SetText(feedback.Message);
      if (feedbackLightAnim) feedbackLightAnim->SetBool("Fade", true);
    }
    co_await engine::Wait(kShown);
    if (feedback.HasMessage()) {
      if (feedbackLightAnim) feedbackLightAnim->SetBool("Fade", false);
      // Not awaited: the 0.5 s fade runs inside the 1 s gap below and is over before the next
      // notice.
      StartProcess(UI_Tool::FadeCanvasGroup(feedbackGroup, kFade, true, false, false));
    }
    GameFeedback::ReleaseFeedback();
    co_await engine::Wait(kGap);
  }
  feedbackRunning_ = false;
}

engine::Process UI_MenuFeedback::TransactionProcess(int value) {
  if (creditTransactionAnim) creditTransactionAnim->ResetAnim();
  if (!feedbackAudio_) feedbackAudio_ = SoundManager::LaunchSoundLooping("feedback", false, 1);
  SoundManager::PlaySoundLooping(feedbackAudio_, "feedback", kCount, false, 1);
  const char* sign = value > 0 ? "+" : "-";
  // The count runs on the magnitude and the sign goes separately: -250 passes 250 and "-".
  StartProcess(UI_Tool::NumberAnim(creditTransactionText, 0, float(std::abs(value)), kCount, sign, "", 0));
  const engine::Vec4 color = value < 0 ? negativeColor : positiveColor;
  if (creditTransactionText) {
    creditTransactionText->SetText(std::string(sign) + "0");  // what was shown before goes at once
    creditTransactionText->SetColor(color);
    UI_Tool::SetGraphicAlpha(*creditTransactionText, 1);
  }
  if (creditTransactionGroup) creditTransactionGroup->SetAlpha(1);
  if (creditTransactionAnim) {
    creditTransactionAnim->SetLightColor(color);
    creditTransactionAnim->PlayAnim();
  }
  co_await engine::Wait(kShown);
  StartProcess(UI_Tool::FadeGraphic(creditTransactionText, kFade, true, 1));
  if (creditTransactionGroup) StartProcess(UI_Tool::FadeCanvasGroup(creditTransactionGroup, kFade, true, false, false));
}

}  // namespace Korvel
