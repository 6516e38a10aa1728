/*
 * Runs a countdown that must reach zero before the ship is lost. Init restores or sets the time
 * left and waits for OnStartExpedition to start CountdownProcess; when that runs out, it sets
 * timeCompleted and CheckCompletion records the goal in ContractProgress.
 */
#include "expedition/ContractTime.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "expedition/ContractController.h"
#include "expedition/ContractProgress.h"
#include "expedition/ExpeditionController.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

namespace {
// The countdown, a process on the contract controller (it ends with the scene).
engine::Process CountdownProcess(ContractTime* contract) {
  ContractController* controller = ContractController::instance();
  while (contract->currentTime > 0) {
    // The loss of the ship stops the expedition controller's own processes, but this one runs on
    // the contract controller and needs the flag to end. currentTime then keeps the time left for
    // the report.
    if (contract->stopContract) co_return;
    if (controller) controller->uiContractUpdate.Invoke(UI_Tool::GetTimeFormat(contract->currentTime));
    // The last step may take this slightly below zero; CheckCompletion sets it back to 0 so that
    // the report does not exceed the full time.
    contract->currentTime -= engine::GameTime().deltaTime;
    co_await engine::NextFrame();
  }
  if (controller) controller->uiContractUpdate.Invoke("0:00");
  contract->timeCompleted = true;
  contract->CheckCompletion();
}
}  // namespace

bool ContractTime::Init(ContractController& controller, const ContractProperty& property,
                        std::shared_ptr<const ContractData> data) {
  Contract::Init(controller, property, std::move(data));
  contractData = std::dynamic_pointer_cast<const ContractTimeData>(record_);
  if (!contractData) {
    engine::log::Error("CONTRACT: ContractTime NEEDS A TIME RECORD; THE CONTRACT COUNTS NOTHING");
    return false;
  }
  if (ContractProgress::Completed) {
    timeCompleted = true;
    currentTime = 0;
  } else {
    // ProgressSaved tells a stored time from the default 0, which would otherwise finish a new
    // contract at once.
    currentTime = ContractProgress::ProgressSaved() ? ContractProgress::Time() : contractData->time;
    if (ExpeditionController* expedition = controller.Expedition()) {
      // The contract is owned by the controller, so the Ref is tested before the raw this pointer
      // is used.
      expedition->OnStartExpedition.Subscribe(&controller, [this, c = engine::Ref<ContractController>(&controller)] {
        if (c) c->StartProcess(CountdownProcess(this));
      });
      expedition->OnExpeditionCompleted.Subscribe(&controller, [this] { stopContract = true; });
    }
  }
  controller.uiContractInit.Invoke(UI_Tool::GetTimeFormat(currentTime), *contractData);
  // Does nothing for a fresh countdown, but announces a goal already reached before a continue.
  CheckCompletion();
  return true;
}

void ContractTime::CheckCompletion() {
  if (Completed() || !timeCompleted || !controller_) return;
  controller_->uiContractCompleted.Invoke();
  currentTime = 0;
  ContractProgress::Completed = true;
  SetCompleted(true);
}

void ContractTime::DisplayResult() {
  if (!controller_ || !contractData) return;
  // Reports the time held, not the time left: 60 s with 15 s remaining gives 45 s here and 0.75 as
  // the percentage.
  controller_->uiContractReportDisplay.Invoke(Completed(), UI_Tool::GetTimeFormat(contractData->time - currentTime),
                                              GetScorePercentage(), contractData);
}

void ContractTime::SaveProgress() { ContractProgress::SetTimeProgress(currentTime); }

float ContractTime::GetScorePercentage() const {
  if (!contractData || contractData->time <= 0) return 0;
  return 1 - currentTime / contractData->time;
}

}  // namespace Korvel
