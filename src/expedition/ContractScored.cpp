#include "expedition/ContractScored.h"

#include "engine/log/Log.h"
#include "expedition/ContractController.h"
#include "expedition/ContractProgress.h"

namespace Korvel {

bool ContractScored::TakeRecord(const char* kind) {
  contractData = std::dynamic_pointer_cast<const ContractScoreData>(record_);
  if (contractData) return true;
  // The content check ties each type to its record's kind; a record built otherwise counts
  // nothing rather than ending the run.
  engine::log::Error("CONTRACT: ", kind, " NEEDS A SCORE RECORD; THE CONTRACT COUNTS NOTHING");
  return false;
}

void ContractScored::DisplayResult() {
  if (!controller_ || !contractData) return;
  controller_->uiContractReportDisplay.Invoke(Completed(), ProgressText(score, Target()), GetScorePercentage(),
                                              contractData);
}

void ContractScored::SaveProgress() { ContractProgress::SetScoreProgress(score); }

float ContractScored::GetScorePercentage() const { return Target() > 0 ? float(score) / float(Target()) : 0; }

}  // namespace Korvel
