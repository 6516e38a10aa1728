#pragma once
// Catch obstacles in the ship's hangar until their points reach the target; the hangar opens for
// the kinds the contract type collects and closes once the target is reached.
#include "expedition/ContractScored.h"

namespace Korvel {

class ContractCollect : public ContractScored {
 public:
  bool Init(ContractController& controller, const ContractProperty& property,
            std::shared_ptr<const ContractData> data) override;
  void CheckCompletion() override;
  void CollectObstacle(ObstacleName name);
};

}  // namespace Korvel
