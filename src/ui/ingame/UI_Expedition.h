#pragma once
// The expedition's own screens in the game scene: the run HUD (the timer, and a pop-up of the
// credits paid at each wave period), the end-of-run report (time survived against the best, the
// score gauge, the credits) with its continue (or, in the premium edition, retry) and home
// buttons, and the exit window that warns of a failed expedition or contract and of the
// corporation point the player loses by leaving with an unfinished contract.
//
// It reads the expedition controller; the scene assembly connects its requests (OnSelectHome,
// OnSelectContinue, OnConfirmExit) to the controller.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Animator;
}

namespace Korvel {

class ExpeditionController;
class UI_DoubleSliderScore;
class UI_LineLightAnim;
class UI_MaskAnim;
class UI_Touch;
class UI_WindowBlock;

class UI_Expedition : public engine::Component {
 public:
  engine::Event<> OnSelectHome;
  engine::Event<> OnSelectContinue;
  engine::Event<> OnConfirmExit;

  // Authored.
  engine::Ref<ExpeditionController> controller;
  engine::Ref<UI_Touch> premiumRetryButton, continueButton, homeButton, confirmExitButton, cancelExitButton;
  engine::Ref<engine::ui::CanvasGroup> expeditionGroup, timerGroup;
  engine::Ref<engine::ui::Text> timerText, waveCreditsText, creditsText, timerSurvivedText, corporationPointText,
      exitFailText;
  engine::Ref<UI_MaskAnim> creditsWaveMaskAnim, scoreAnim, creditsMaskAnim, timerMaskAnim, buttonsMaskAnim;
  engine::Ref<engine::GameObject> expeditionReportPanel, expeditionExitPanel, newRecordAnim, corporationPointContainer;
  engine::Ref<UI_DoubleSliderScore> sliderScore;
  engine::Ref<engine::Animator> expeditionReportPanelAnim;
  engine::Ref<UI_LineLightAnim> lineAnim;
  engine::Ref<UI_WindowBlock> exitExpeditionWindow;
  engine::Ref<engine::ui::Image> corporationPointImage;

  // The exit request of the home button (the edition without premiumVersion), and the confirmed
  // exit (the window's confirm button; the premium edition's home button).
  void ExitRequest();
  void ConfirmedExit();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Process WaveCreditsProcess(int credits);
  engine::Process ReportProcess(float bestTimeBefore);
  // The player's points with the running contract's corporation (null when there is no contract).
  int* ContractCorporationPoints() const;
  float bestTimeBefore_ = 0;
};

}  // namespace Korvel
