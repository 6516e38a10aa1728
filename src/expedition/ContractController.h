#pragma once
// The contract of the running expedition: built on the scene's first frame from the chosen
// contract, wired to the expedition controller's events, kept across a continue (through
// ContractProgress), paid once when a run ends with its goal reached.
//
// The contract screens sit on the floor above; the contracts reach them through the events
// below, which the scene assembly connects to the HUD line (uiContract), the briefing
// (uiContractInfo) and the report (uiContractReport).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CatalogNames.h"
#include "core/ContractData.h"
#include "core/PoolNames.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "expedition/Contract.h"
#include "expedition/ContractProperty.h"

namespace Korvel {

class ExpeditionController;
class ShipHangarTrigger;

class ContractController : public engine::Component {
 public:
  ContractController() { wantsFrameCalls_ = false; }
  static ContractController* instance() { return instance_.Get(); }

  // Authored.
  engine::Ref<ShipHangarTrigger> hangarTrigger;
  std::vector<ContractProperty> contractProperties;
  ContractObstacleScore contractObstacleScores;

  // To the screens: the HUD line's Init(text, record), UpdateHUD(text), PlayScoreAnim(text) and
  // ContractCompleted(); the briefing's Init(record); the report's UseContract(use) and
  // DisplayReport(completed, result text, percentage, record).
  engine::Event<const std::string&, const ContractData&> uiContractInit;
  engine::Event<const std::string&> uiContractUpdate;
  engine::Event<const std::string&> uiContractScoreAnim;
  engine::Event<> uiContractCompleted;
  engine::Event<const ContractData&> uiContractInfoInit;
  engine::Event<bool> uiContractReportUse;
  engine::Event<bool, const std::string&, float, std::shared_ptr<const ContractData>> uiContractReportDisplay;

  ShipHangarTrigger* HangarTrigger() const;
  Contract* CurrentContract() const { return currentContract_; }
  const std::shared_ptr<const ContractData>& CurrentContractData() const { return currentContractData_; }
  const std::map<ObstacleName, int>& ContractObstacleScoreDic() const { return obstacleScoreDic_; }
  // The points of one caught obstacle; 0 (with an error line) for a kind without authored points.
  int ObstacleScoreOf(ObstacleName name) const;
  // The expedition controller of the scene (the contracts hang on its events).
  ExpeditionController* Expedition() const;

  // Opens the hangar for the current contract's kinds.
  void InitHangar();

  void Awake() override;
  void Start() override;

 private:
  void InitContract(std::shared_ptr<const ContractData> contractData);
  void CheckContractCompleted();

  std::map<ContractType, std::unique_ptr<Contract>> contractDic_;
  std::map<ContractType, ContractProperty> contractPropertyDic_;
  std::map<ObstacleName, int> obstacleScoreDic_;
  Contract* currentContract_ = nullptr;
  std::shared_ptr<const ContractData> currentContractData_;
  static engine::Ref<ContractController> instance_;
  static const bool reset_;
};

}  // namespace Korvel
