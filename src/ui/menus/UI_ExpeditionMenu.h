#pragma once
// The expedition panel of the mission map: the expedition's title and icon, its best time and
// score, then either its current contract (corporation, objective, credits and points to win) and
// the play button, or the wait until that contract is offered, counting down live, with a
// rewarded video that ends the wait. The map opens it from an expedition's marker; a play raises
// PlayExpeditionEvent for the menu's launcher once the contract is chosen.
//
// Drivers from outside (tests, the campaign autopilot) touch playExpeditionButton,
// closeExpeditionButton and watchAdTouch, and read canLaunchExpedition.
#include <memory>

#include "core/ContractData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_DoubleSliderScore.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_ExpeditionMenu : public engine::Component {
 public:
  UI_ExpeditionMenu() { wantsFrameCalls_ = false; }

  engine::Event<> PlayExpeditionEvent;
  engine::Event<> OnOpenMenu;

  // Authored.
  engine::Ref<engine::Animator> expeditionMenuAnim;  // boolean "Open"
  engine::Ref<engine::ui::Text> expeditionTitleText, bestTimeText, contractScoreText, contractDescriptionText,
      contractTimerText, contractTitleText, contractCreditsText, contractCPText, contractRewardText,
      contractObjectiveText;
  engine::Ref<UI_Touch> playExpeditionButton, closeExpeditionButton, watchAdTouch;
  engine::Ref<engine::ui::Button> playButton;
  engine::Ref<UI_DoubleSliderScore> sliderScore;
  engine::Ref<engine::ui::Image> expeditionIcon, contractScoreImage, contractCPIcon, contractIcon, contractBg;
  engine::Ref<engine::GameObject> contractInfoContainer, contractWaitContainer;

  // State.
  std::shared_ptr<const ContractData> currentContract;
  int currentExpeditionID = -1;
  bool panelOpened = false;
  bool canLaunchExpedition = false;

  void SelectExpedition(int id);
  void CloseExpedition();

  void Awake() override;
  void Start() override;

 private:
  void DisplayExpedition(int id);
  void ShowContract(int id);
  void PlayRequest();
  void WatchAd();
  engine::Process WaitDisplayProcess();
};

}  // namespace Korvel
