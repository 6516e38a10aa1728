/*
 * Turns the contract selected in ExpeditionManager into a live Contract object and books its
 * reward when the ship is lost. Start fills the lookup tables and initialises the contract
 * matching the selected type, which then reports to the screens through this class's events.
 * Contract and controller share the static ContractProgress: the contract marks its goal there,
 * and CheckContractCompleted reads the mark when the run ends.
 */
#include "expedition/ContractController.h"

#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "economy/GameFeedback.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "expedition/ContractCollect.h"
#include "expedition/ContractDestroy.h"
#include "expedition/ContractProgress.h"
#include "expedition/ContractTime.h"
#include "expedition/ExpeditionController.h"
#include "expedition/ExpeditionManager.h"
#include "expedition/ExpeditionProgress.h"
#include "expedition/ShipHangarTrigger.h"

namespace Korvel {

engine::Ref<ContractController> ContractController::instance_;
const bool ContractController::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void ContractController::Awake() { ClaimSingleInstance(instance_, *this); }

ShipHangarTrigger* ContractController::HangarTrigger() const { return hangarTrigger.Get(); }

ExpeditionController* ContractController::Expedition() const { return ExpeditionController::instance(); }

int ContractController::ObstacleScoreOf(ObstacleName name) const {
  const auto it = obstacleScoreDic_.find(name);
  if (it != obstacleScoreDic_.end()) return it->second;
  engine::log::Error("CONTRACT: NO POINTS AUTHORED FOR ", EnumName(name), "; IT COUNTS 0");
  return 0;
}

void ContractController::Start() {
  // With no contract selected, the report is told so and nothing else is built; currentContract_
  // stays null, which InitHangar checks for.
  currentContractData_ = ExpeditionManager::CurrentContract;
  uiContractReportUse.Invoke(currentContractData_ != nullptr);
  if (!currentContractData_) return;
  InitContract(currentContractData_);
  if (ExpeditionController* expedition = Expedition())
    expedition->OnExpeditionCompleted.Subscribe(this, [this] { CheckContractCompleted(); });
}

void ContractController::InitContract(std::shared_ptr<const ContractData> contractData) {
  // The map owns the contracts and currentContract_ merely points into it, so clearing the map
  // invalidates that pointer until it is set again below.
  contractDic_.clear();
  contractDic_[ContractType::CollectAsteroid] = std::make_unique<ContractCollect>();
  contractDic_[ContractType::CollectCrystal] = std::make_unique<ContractCollect>();
  contractDic_[ContractType::FindProbe] = std::make_unique<ContractCollect>();
  contractDic_[ContractType::DestroyProbe] = std::make_unique<ContractDestroy>();
  contractDic_[ContractType::ClearSector] = std::make_unique<ContractTime>();
  contractPropertyDic_.clear();
  // A type authored twice keeps its last property, whereas a score authored twice keeps its first,
  // because emplace does not overwrite.
  for (const ContractProperty& property : contractProperties) contractPropertyDic_[property._ContractType()] = property;
  obstacleScoreDic_.clear();
  for (const auto& entry : contractObstacleScores.obstacleScores)
    if (!obstacleScoreDic_.emplace(entry.obstacleName, entry.score).second)
      engine::log::Error("CONTRACT: POINTS FOR ", EnumName(entry.obstacleName), " ARE AUTHORED TWICE; THE FIRST COUNT");

  const ContractType type = contractData->contractType;
  currentContract_ = contractDic_[type].get();
  // For a type without an authored property, operator[] supplies a default one with an empty
  // obstacle list.
  currentContract_->Init(*this, contractPropertyDic_[type], contractData);

  // The briefing is for runs that start at zero. A continue from the third 30 s wave has a saved
  // timer of 60 and skips it; one from the first wave has 0 and shows it again.
  const ExpeditionProgress* progress = ExpeditionProgress::instance();
  if (!progress || progress->SavedProgress().timer <= 0) uiContractInfoInit.Invoke(*contractData);
}

void ContractController::InitHangar() {
  if (!hangarTrigger || !currentContract_) return;
  hangarTrigger->Init(currentContract_->_ContractProperty().obstaclesToCollect);
}

void ContractController::CheckContractCompleted() {
  if (ContractProgress::AlreadyCompleted || !ContractProgress::Completed || !currentContractData_) return;
  const ContractData& contract = *currentContractData_;
  const CorporationsData::CorporationData* corporation = nullptr;
  if (const GlobalData* global = GlobalData::Instance()) {
    const auto it = global->CorporationsDataDic().find(contract.corporationName);
    if (it != global->CorporationsDataDic().end()) corporation = it->second;
  }
  auto& corporations = PlayerData::current.corporationDatas;
  if (corporation && corporation->id >= 0 && size_t(corporation->id) < corporations.size()) {
    // The contract's maxCP decides whether points are still earned, the corporation's maxCP caps
    // the total. With limits 50 and 60 and a reward of 20, 45 points become 65 and are cut to 60,
    // while 50 points stay at 50.
    int& points = corporations[size_t(corporation->id)].corporationPoints;
    if (points < contract.maxCP) {
      points += contract.corporationPoints;
      if (points > corporation->maxCP) points = corporation->maxCP;
    }
  } else {
    engine::log::Error("CONTRACT: THE PLAYER HAS NO RECORD FOR ", EnumName(contract.corporationName),
                       "; NO POINTS BOOKED");
  }
  // Credits are paid even when the points were withheld by a limit or a lacking record.
  PlayerData::current.credits += contract.credits;
  GameFeedback::AddFeedback("CONTRACT COMPLETED", contract.credits);
  // Survives the reload of a continue, so the next loss pays nothing more; RetryExpedition also
  // reads it to move on to another contract.
  ContractProgress::AlreadyCompleted = true;
}

}  // namespace Korvel
