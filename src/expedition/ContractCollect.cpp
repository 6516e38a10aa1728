/*
 * Turns obstacles entering the hangar into points: each catch raises the score, tests it against
 * the target and then refreshes the screen, until completion makes further catches count for
 * nothing.
 */
#include "expedition/ContractCollect.h"

#include "expedition/ContractController.h"
#include "expedition/ContractProgress.h"
#include "expedition/ShipHangarTrigger.h"

namespace Korvel {

bool ContractCollect::Init(ContractController& controller, const ContractProperty& property,
                           std::shared_ptr<const ContractData> data) {
  Contract::Init(controller, property, std::move(data));
  if (!TakeRecord("ContractCollect")) return false;
  if (ContractProgress::Completed) {
    score = Target();
  } else {
    // An unfinished contract resumes from the stored score; one already completed takes the full
    // target instead and never listens to the hangar.
    score = ContractProgress::Score();
    if (ShipHangarTrigger* hangar = controller.HangarTrigger())
      hangar->OnObstacleEnter.Subscribe(&controller, [this](ObstacleName name) { CollectObstacle(name); });
    controller.InitHangar();
  }
  controller.uiContractInit.Invoke(ProgressText(score, Target()), *contractData);
  CheckCompletion();
  return true;
}

void ContractCollect::CollectObstacle(ObstacleName name) {
  if (Completed() || !controller_) return;
  const int points = controller_->ObstacleScoreOf(name);
  score += points;
  // Runs before the text is sent because it caps the score: at 8 of 10, a catch worth 5 shows "10
  // / 10", while the animation still says "+ 5".
  CheckCompletion();
  controller_->uiContractUpdate.Invoke(ProgressText(score, Target()));
  controller_->uiContractScoreAnim.Invoke("+ " + std::to_string(points));
}

// Init also calls this, so a contract that starts completed closes the hangar and announces its
// completion again.
void ContractCollect::CheckCompletion() {
  if (score < Target() || !controller_) return;
  score = Target();
  if (ShipHangarTrigger* hangar = controller_->HangarTrigger()) hangar->CloseHangar();
  controller_->uiContractCompleted.Invoke();
  ContractProgress::Completed = true;
  SetCompleted(true);
}

}  // namespace Korvel
