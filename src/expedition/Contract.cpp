/*
 * Holds the start and the completion flag the contract kinds share; Init ties a contract to its
 * controller and lets the expedition's events call the kind's own DisplayResult and SaveProgress.
 */
#include "expedition/Contract.h"

#include "core/GlobalData.h"
#include "expedition/ContractController.h"
#include "expedition/ContractProgress.h"
#include "expedition/ExpeditionController.h"

namespace Korvel {

void Contract::SetCompleted(bool completed) {
  if (ExpeditionController* expedition = controller_ ? controller_->Expedition() : nullptr)
    expedition->ResetObstacleToIgnore();
  completed_ = completed;
}

bool Contract::Init(ContractController& controller, const ContractProperty& property,
                    std::shared_ptr<const ContractData> data) {
  controller_ = &controller;
  record_ = std::move(data);
  property_ = property;
  // Needs controller_ from above to reach the expedition, and must run before the obstacles are
  // added below: it resets the ignore list even when the flag keeps its value, which would undo
  // them.
  SetCompleted(ContractProgress::Completed);
  if (ExpeditionController* expedition = controller.Expedition()) {
    // The report first, then the reward (subscribed later by the controller).
    expedition->OnExpeditionCompleted.Subscribe(&controller, [this] { DisplayResult(); });
    expedition->OnWaveCompleted.Subscribe(&controller, [this] { SaveProgress(); });
    if (const GlobalData* global = GlobalData::Instance())
      if (record_) expedition->AddObstacleToNotIgnore(global->GetObstaclesToAdd(record_->contractType));
  }
  return true;
}

std::string Contract::ProgressText(int count, int target) {
  return std::to_string(count) + " / " + std::to_string(target);
}

}  // namespace Korvel
