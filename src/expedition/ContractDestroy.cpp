/*
 * Counts kills of Probe_CUE by hooking each such probe as the expedition spawns it. The path runs
 * from OnSpawnEntity to the probe's kill callback, then to DestroyItem and CheckCompletion, which
 * records the reached goal in ContractProgress for the payout.
 */
#include "expedition/ContractDestroy.h"

#include "engine/core/GameObject.h"
#include "expedition/ContractController.h"
#include "expedition/ContractProgress.h"
#include "expedition/ExpeditionController.h"
#include "obstacles/Obstacle.h"
#include "obstacles/Probe.h"

namespace Korvel {

bool ContractDestroy::Init(ContractController& controller, const ContractProperty& property,
                           std::shared_ptr<const ContractData> data) {
  Contract::Init(controller, property, std::move(data));
  if (!TakeRecord("ContractDestroy")) return false;
  // A goal reached before a continue is restored as a full count, and no spawns are watched since
  // nothing is left to count.
  if (ContractProgress::Completed) {
    score = Target();
  } else {
    score = ContractProgress::Score();
    if (ExpeditionController* expedition = controller.Expedition())
      expedition->OnSpawnEntity.Subscribe(&controller, [this](engine::GameObject& item) {
        const Obstacle* obstacle = item.GetComponent<Obstacle>();
        if (!obstacle || obstacle->_ObstacleName() != ObstacleName::Probe_CUE) return;
        // Attached once per pooled probe; the call outlives the contract (a pooled probe lives
        // on), so it looks the running contract up rather than keeping this one.
        if (Probe* probe = item.GetComponent<Probe>())
          probe->CheckOnKilled([] {
            ContractController* running = ContractController::instance();
            // The cast gives null when the running contract is of another kind, so a leftover
            // callback then counts nothing.
            auto* destroy = running ? dynamic_cast<ContractDestroy*>(running->CurrentContract()) : nullptr;
            if (destroy) destroy->DestroyItem();
          });
      });
  }
  controller.uiContractInit.Invoke(ProgressText(score, Target()), *contractData);
  // Tells the reloaded scene's HUD at once that a restored contract is complete.
  CheckCompletion();
  return true;
}

void ContractDestroy::DestroyItem() {
  if (Completed() || !controller_) return;
  score += 1;
  // Completion comes first, so the text sent next shows the count already capped at the target.
  CheckCompletion();
  controller_->uiContractUpdate.Invoke(ProgressText(score, Target()));
  controller_->uiContractScoreAnim.Invoke("+ 1");
}

void ContractDestroy::CheckCompletion() {
  if (score < Target() || !controller_) return;
  score = Target();
  controller_->uiContractCompleted.Invoke();
  ContractProgress::Completed = true;
  SetCompleted(true);
}

}  // namespace Korvel
