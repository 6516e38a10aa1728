#pragma once
// A contract of a running expedition: what it counts, when it is completed, what it reports at
// the end of the run and what it keeps across a continue. One kind per way of counting:
// ContractCollect (the hangar's catches), ContractDestroy (Probe_CUE kills), ContractTime
// (holding out). The contract controller owns them; they talk to the screens through it.
#include <memory>
#include <string>

#include "core/ContractData.h"
#include "expedition/ContractProperty.h"

namespace Korvel {

class ContractController;

class Contract {
 public:
  virtual ~Contract() = default;

  const ContractProperty& _ContractProperty() const { return property_; }
  bool Completed() const { return completed_; }
  // Any change first gives the expedition its ignore list back (the obstacles a contract added
  // stop appearing).
  void SetCompleted(bool completed);

  // The common start, then the kind's own. False (with an error line) when the record is not of
  // the kind the type needs; the contract then counts nothing.
  virtual bool Init(ContractController& controller, const ContractProperty& property,
                    std::shared_ptr<const ContractData> data);
  virtual void CheckCompletion() = 0;
  virtual void DisplayResult() = 0;
  virtual void SaveProgress() = 0;
  virtual float GetScorePercentage() const = 0;

  // "3 / 10".
  static std::string ProgressText(int count, int target);

 protected:
  ContractController* controller_ = nullptr;
  std::shared_ptr<const ContractData> record_;

 private:
  ContractProperty property_;
  bool completed_ = false;
};

}  // namespace Korvel
