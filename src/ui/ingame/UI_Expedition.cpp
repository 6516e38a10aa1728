/*
 * Drives the expedition screen: the running timer, the credits after a wave, the final report and
 * the way out. Start wires the buttons by the premium setting and subscribes to the controller,
 * whose events start the fades and the WaveCreditsProcess and ReportProcess coroutines. Update
 * refreshes the timer text and, until the run ends, bestTimeBefore_, which the report compares
 * with. Leaving goes through ExitRequest, which may show a warning panel, or straight to
 * ConfirmedExit, which takes the penalty; both can raise OnSelectHome.
 */
#include "ui/ingame/UI_Expedition.h"

#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "engine/anim/Animator.h"
#include "expedition/ContractProgress.h"
#include "expedition/ExpeditionController.h"
#include "expedition/ExpeditionManager.h"
#include "expedition/ExpeditionProgress.h"
#include "flow/UI_PlayerData.h"
#include "ui/toolkit/UI_DoubleSliderScore.h"
#include "ui/toolkit/UI_LineLightAnim.h"
#include "ui/toolkit/UI_MaskAnim.h"
#include "ui/toolkit/UI_NumberAnim.h"
#include "ui/toolkit/UI_Tool.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

namespace {
bool Premium() {
  const GlobalData* global = GlobalData::Instance();
  // Missing global or game data counts as not premium.
  return global && global->gameData && global->gameData->premiumVersion;
}
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
void Show(const engine::Ref<UI_Touch>& touch, bool on) {
  if (touch) touch->gameObject().SetActive(on);
}
}  // namespace

void UI_Expedition::Awake() {
  Show(expeditionReportPanel, false);
  Show(expeditionExitPanel, false);
  Show(newRecordAnim, false);
  // The group stays invisible until OnStartExpedition fades it in.
  if (expeditionGroup) UI_Tool::SetCanvasGroupAlpha(*expeditionGroup, 0);
}

void UI_Expedition::Start() {
  // The premium home button leads straight to ConfirmedExit, the other one to ExitRequest first.
  // Both continue buttons raise the same event, so a listener need not know which of them is
  // shown.
  if (Premium()) {
    Show(continueButton, false);
    Show(premiumRetryButton, true);
    if (premiumRetryButton) premiumRetryButton->TouchEvent.Subscribe(this, [this] { OnSelectContinue.Invoke(); });
    if (homeButton) homeButton->TouchEvent.Subscribe(this, [this] { ConfirmedExit(); });
  } else {
    Show(premiumRetryButton, false);
    Show(continueButton, true);
    if (continueButton) continueButton->TouchEvent.Subscribe(this, [this] { OnSelectContinue.Invoke(); });
    if (homeButton) homeButton->TouchEvent.Subscribe(this, [this] { ExitRequest(); });
    if (confirmExitButton) confirmExitButton->TouchEvent.Subscribe(this, [this] { ConfirmedExit(); });
    // Declining to leave means continuing after a video.
    if (cancelExitButton) cancelExitButton->TouchEvent.Subscribe(this, [this] { OnSelectContinue.Invoke(); });
  }
  ExpeditionController* run = controller.Get();
  // The buttons above are wired even without a controller; only the run's own events need one.
  if (!run) return;
  run->OnStartExpedition.Subscribe(this, [this] {
    if (expeditionGroup) StartProcess(UI_Tool::FadeCanvasGroup(expeditionGroup, 0.5f, false, false, false));
  });
  run->OnExpeditionCompleted.Subscribe(this, [this] {
    if (expeditionGroup) StartProcess(UI_Tool::FadeCanvasGroup(expeditionGroup, 0.5f, true, false, false));
    // The controller has already kept this run's time as the best, if it was: the report
    // compares with the best held before it.
    StartProcess(ReportProcess(bestTimeBefore_));
  });
  run->OnWaveCompletedCredits.Subscribe(this, [this](int credits) { StartProcess(WaveCreditsProcess(credits)); });
}

void UI_Expedition::Update() {
  const ExpeditionController* run = controller.Get();
  if (!run) return;
  if (timerText) UI_Tool::DisplayTime(*timerText, run->Timer);
  // The best time before this run ends, for the new-record mark.
  if (!run->Ended()) {
    // Without expedition data the id is -1. That, or an id beyond the saved entries, gives a best
    // time of 0, so a run of more than 0 s then counts as a record.
    const int id = run->expeditionData ? run->expeditionData->id : -1;
    const auto& entries = PlayerData::current.expeditionDatas;
    bestTimeBefore_ = id >= 0 && size_t(id) < entries.size() ? entries[size_t(id)].bestTime : 0;
  }
}

engine::Process UI_Expedition::WaveCreditsProcess(int credits) {
  if (timerGroup) StartProcess(UI_Tool::FadeCanvasGroup(timerGroup, 0.25f, true, false, false));
  // Matches the timer's fade, so the credits wipe in only once the timer has gone.
  co_await engine::Wait(0.25f);
  if (creditsWaveMaskAnim) creditsWaveMaskAnim->StartAnim();
  if (waveCreditsText)
    if (UI_NumberAnim* numbers = UI_NumberAnim::Instance())
      numbers->StartAnim(*waveCreditsText, 0, float(credits), 0.5f, "+ ", "");
  // Counting up takes 0.5 s of this, which leaves 1.5 s to read the sum before the timer fades
  // back in.
  co_await engine::Wait(2);
  if (creditsWaveMaskAnim) creditsWaveMaskAnim->ResetAnim();
  if (timerGroup) StartProcess(UI_Tool::FadeCanvasGroup(timerGroup, 0.25f, false, false, false));
}

engine::Process UI_Expedition::ReportProcess(float bestTimeBefore) {
  const ExpeditionController* run = controller.Get();
  if (!run) co_return;
  co_await engine::Wait(run->ShowReportDelay());
  Show(expeditionReportPanel, true);
  if (expeditionReportPanelAnim) UI_Tool::AnimOpen(*expeditionReportPanelAnim, true);
  if (UI_PlayerData* overlay = UI_PlayerData::Instance()) overlay->Open(false);
  co_await engine::Wait(0.5f);
  // The controller may be gone after a wait, so the reference is tested again before its next use.
  // For the same reason the raw pointer run is not used past the first wait.
  if (!controller) co_return;
  if (scoreAnim) scoreAnim->StartAnim();
  if (sliderScore) sliderScore->DisplayAnimScore(controller->GetScorePercentage());
  if (timerSurvivedText)
    if (UI_NumberAnim* numbers = UI_NumberAnim::Instance())
      numbers->StartClockAnim(*timerSurvivedText, 0, controller->Timer, 1);
  if (timerMaskAnim) timerMaskAnim->StartAnim();
  // Strictly longer: with an earlier best of 60 s, a run of 75 s shows the mark and one of exactly
  // 60 s does not.
  Show(newRecordAnim, controller->Timer > bestTimeBefore);
  co_await engine::Wait(0.25f);
  if (!controller) co_return;
  const ExpeditionProgress* progress = ExpeditionProgress::instance();
  // Credits in the saved progress are added to those of this run: 40 saved and 25 won count up to
  // 65. Without a progress instance only this run's are shown.
  const int earlier = progress ? progress->SavedProgress().credits : 0;
  if (creditsText)
    if (UI_NumberAnim* numbers = UI_NumberAnim::Instance())
      numbers->StartAnim(*creditsText, 0, float(controller->CreditsWon + earlier), 1, "+ ", "");
  if (creditsMaskAnim) creditsMaskAnim->StartAnim();
  co_await engine::Wait(1);
  if (buttonsMaskAnim) buttonsMaskAnim->StartAnim();
  if (lineAnim) lineAnim->Play();
}

// Returns a pointer to the player's live record, not a copy, so that ConfirmedExit can subtract
// through it. It is null without a contract or global data, for an unknown corporation, or when
// the id lies outside the records, so callers must test it. It points into PlayerData's own
// container and is meant for immediate use.
int* UI_Expedition::ContractCorporationPoints() const {
  const auto& contract = ExpeditionManager::CurrentContract;
  const GlobalData* global = GlobalData::Instance();
  if (!contract || !global) return nullptr;
  const auto it = global->CorporationsDataDic().find(contract->corporationName);
  auto& records = PlayerData::current.corporationDatas;
  if (it == global->CorporationsDataDic().end() || it->second->id < 0 || size_t(it->second->id) >= records.size())
    return nullptr;
  return &records[size_t(it->second->id)].corporationPoints;
}

void UI_Expedition::ExitRequest() {
  const ExpeditionController* run = controller.Get();
  const bool succeeded = run && run->ExpeditionSucceed();
  const bool hasContract = ExpeditionManager::CurrentContract != nullptr;
  // A successful run leaves at once when it has no contract or a completed one. With a contract
  // still open, the panel appears even after a success.
  if (succeeded && !(hasContract && !ContractProgress::Completed)) {
    OnSelectHome.Invoke();
    return;
  }
  Show(expeditionExitPanel, true);
  if (exitExpeditionWindow) exitExpeditionWindow->Open();
  bool penaltyLine = false;
  if (!succeeded) {
    if (exitFailText) exitFailText->SetText("FAIL EXPEDITION");
  } else {
    if (exitFailText) exitFailText->SetText("FAIL CONTRACT");
    const int* points = ContractCorporationPoints();
    // With 0 points there is nothing to lose, so no penalty is announced.
    if (points && *points > 0) {
      penaltyLine = true;
      const GlobalData* global = GlobalData::Instance();
      // Neither global nor the iterator needs a test here: points is non-null only if
      // ContractCorporationPoints found both by the same name.
      const auto it = global->CorporationsDataDic().find(ExpeditionManager::CurrentContract->corporationName);
      if (corporationPointImage) {
        corporationPointImage->SetSprite(it->second->corporationSprite);
        corporationPointImage->SetColor(it->second->corporationColor);
      }
      if (corporationPointText) corporationPointText->SetText("-1");
    }
  }
  // Set on every request that opens the panel, so a line left from an earlier one disappears when
  // no penalty applies.
  Show(corporationPointContainer, penaltyLine);
}

void UI_Expedition::ConfirmedExit() {
  // Leaving an uncompleted contract costs one corporation point but does not take the count below
  // 0: 3 becomes 2, and 0 stays 0.
  if (ExpeditionManager::CurrentContract && !ContractProgress::Completed)
    if (int* points = ContractCorporationPoints(); points && *points > 0) *points -= 1;
  // The point is taken before the events, so their listeners already see the reduced count.
  // OnConfirmExit is raised only here; the direct way out in ExitRequest raises OnSelectHome
  // alone.
  OnSelectHome.Invoke();
  OnConfirmExit.Invoke();
}

}  // namespace Korvel
