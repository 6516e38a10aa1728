#pragma once
// The expedition catalog, the expedition and contract chosen to play, the choice of the next
// contract after a run, and the waiting time before an expedition's next contract. Lives on the
// persistent root.
//
// Waiting time: the player record keeps, per expedition, contractTime, the seconds of waiting
// that remained at the expedition's StartTime. After the records are loaded the time away (since
// the record's lastSessionTime) is taken off; before every save the time since StartTime is taken
// off; both then set StartTime to now. Elapsed seconds are the difference of two local date-times
// (GameClock, which tests move), truncated towards zero and held within 32 bits. A clock that was
// set back gives a negative time away; it counts as no time at all, so a wait never grows past
// the wait it started with (taking it off as it stood would have let a player lengthen every wait
// by hours, and a clock put forward and back again would have cost them a day).
//
// Next contract: the corporations take turns in the order of their groups in the expedition's
// list; within the next corporation, the first contract whose minCP..maxCP holds the player's
// points with it is offered.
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

  // The unlock pass over the player's expedition list (never locks an unlocked entry).
  void UpdateData();
  // Some expedition that is not in development is unlocked and was never scored in.
  bool HasPlayerNotStartedExpeditionAvailable() const;

  // After the player record is loaded and its expedition list has the catalog's length.
  void LoadExpeditionContractsTime();
  // Before every save.
  void SaveExpeditionContractsTime();
  // The wait left for an expedition's next contract, in whole seconds, never below 0.
  int GetContractWaitTimeInSeconds(int expeditionId) const;
  // Moves the expedition on to its next contract and starts the wait (after every run).
  void GetNextContract(int expeditionId);
  // Starts the expedition's wait: the contract-type catalog's contractWaitDuration from now.
  void SetWaitTimeForExpedition(int expeditionId);

  // --- for the expedition panel ---
  // The contract the player's record points at on expedition `id` (null for a bad id or an
  // expedition without contracts).
  std::shared_ptr<const ContractData> ContractOf(int expeditionId) const;
  // The premium edition, or no wait left.
  bool CanLaunchExpedition(int expeditionId) const;
  // The wait ends at once (a rewarded video was watched).
  void SkipContractWait(int expeditionId);
  float BestTime(int expeditionId) const;
  float ScorePercentage(int expeditionId) const;

  // Whole seconds from `from` to `to`, truncated towards zero, saturated at the 32-bit limits.
  static int32_t ElapsedSeconds(const engine::DateTime& from, const engine::DateTime& to);

  // Subscribes the before-save step.
  void Start() override;

 private:
  bool HasRecord(int expeditionId) const;
  static const bool reset_;
};

}  // namespace Korvel
