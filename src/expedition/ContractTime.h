#pragma once
// Hold out for the contract's time: a countdown from the launch of the run (or from the time left
// at the last wave period before a continue) that stops when the ship is lost.
#include <memory>

#include "core/ContractData.h"
#include "expedition/Contract.h"

namespace Korvel {

class ContractTime : public Contract {
 public:
  std::shared_ptr<const ContractTimeData> contractData;
  bool stopContract = false;
  bool timeCompleted = false;
  float currentTime = 0;  // seconds still to hold out

  bool Init(ContractController& controller, const ContractProperty& property,
            std::shared_ptr<const ContractData> data) override;
  void CheckCompletion() override;
  void DisplayResult() override;
  void SaveProgress() override;
  float GetScorePercentage() const override;
};

}  // namespace Korvel
