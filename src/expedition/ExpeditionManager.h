#pragma once
// The expedition catalog, the expedition and contract chosen to play, and the waiting time before
// an expedition's next contract. Lives on the persistent root.
//
// Waiting time: the player record keeps, per expedition, contractTime, the seconds of waiting
// that remained at the expedition's StartTime. After the records are loaded the time away (since
// the record's lastSessionTime) is taken off; before every save the time since StartTime is taken
// off; both then set StartTime to now. Elapsed seconds are the difference of two local date-times,
// truncated towards zero and held within 32 bits.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ContractData.h"
#include "core/ExpeditionData.h"
#include "core/Singleton.h"
#include "engine/time/DateTime.h"

namespace Korvel {

class ExpeditionManager : public Singleton<ExpeditionManager> {
 public:
  ExpeditionManager() { wantsFrameCalls_ = false; }

  // Authored: the catalog, in id order.
  std::vector<std::shared_ptr<const ExpeditionData>> expeditionDatas;
  const std::vector<std::shared_ptr<const ExpeditionData>>& ExpeditionDatas() const { return expeditionDatas; }

  // The expedition and contract chosen to play; they stay set while the game scene reloads.
  static inline std::shared_ptr<const ExpeditionData> CurrentExpedition;
  static inline std::shared_ptr<const ContractData> CurrentContract;

  // CurrentExpedition = catalog entry `id` (an id outside the catalog is refused with an error).
  static void SelectExepedition(int id);
  static void SelectContract(std::shared_ptr<const ContractData> contractData) {
    CurrentContract = std::move(contractData);
  }
  // CurrentContract = the first contract of CurrentExpedition.
  static void SelectFirstContract();

  // After the player record is loaded and its expedition list has the catalog's length.
  void LoadExpeditionContractsTime();
  // Before every save.
  void SaveExpeditionContractsTime();
  // The wait left for an expedition's next contract, in whole seconds, never below 0.
  int GetContractWaitTimeInSeconds(int expeditionId) const;

  // Whole seconds from `from` to `to`, truncated towards zero, saturated at the 32-bit limits.
  static int32_t ElapsedSeconds(const engine::DateTime& from, const engine::DateTime& to);

  // Subscribes the before-save step.
  void Start() override;

 private:
  static const bool reset_;
};

}  // namespace Korvel
