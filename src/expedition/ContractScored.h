#pragma once
// The part the two counting contracts share: a score record, the count so far, its report and
// what a continue keeps.
#include <memory>

#include "core/ContractData.h"
#include "expedition/Contract.h"

namespace Korvel {

// Counts to a score: ContractCollect and ContractDestroy.
class ContractScored : public Contract {
 public:
  std::shared_ptr<const ContractScoreData> contractData;
  int score = 0;

  int Target() const { return contractData ? contractData->score : 0; }
  void DisplayResult() override;
  void SaveProgress() override;
  float GetScorePercentage() const override;

 protected:
  // Takes the record as a score record; false when it is not one.
  bool TakeRecord(const char* kind);
};

}  // namespace Korvel
