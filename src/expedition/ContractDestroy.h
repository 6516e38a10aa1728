#pragma once
// Destroy Probe_CUE probes: each kill of one counts 1, whatever killed it (a probe that crashes
// into the ship dies without a kill and does not count).
#include "expedition/ContractScored.h"

namespace Korvel {

class ContractDestroy : public ContractScored {
 public:
  bool Init(ContractController& controller, const ContractProperty& property,
            std::shared_ptr<const ContractData> data) override;
  void CheckCompletion() override;
  void DestroyItem();
};

}  // namespace Korvel
