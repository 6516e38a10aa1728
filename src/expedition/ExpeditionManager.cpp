/*
 * Keeps the selected expedition and contract in statics for the game scene, and manages which
 * contract each expedition offers and how long the player waits for it. A wait is split in two:
 * contractTime in the player's record holds the seconds left at a reference moment, and StartTime
 * in the catalog entry holds that moment. Loading, saving and setting a wait move both together,
 * and a query subtracts the time since. Catalog and records are matched by index, which HasRecord
 * checks.
 */
#include "expedition/ExpeditionManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameClock.h"
#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "engine/log/Log.h"
#include "mission/LevelManager.h"
#include "persistence/GameData.h"

namespace Korvel {

const bool ExpeditionManager::reset_ = engine::Engine::RegisterClassReset([] {
  CurrentExpedition.reset();
  CurrentContract.reset();
});

// An id outside the catalog leaves the previous selection in place.
void ExpeditionManager::SelectExepedition(int id) {
  const ExpeditionManager* manager = Instance();
  if (!manager || id < 0 || size_t(id) >= manager->expeditionDatas.size()) {
    engine::log::Error("SELECT EXPEDITION: NO EXPEDITION ", id, " IN THE CATALOG");
    return;
  }
  CurrentExpedition = manager->expeditionDatas[size_t(id)];
}

void ExpeditionManager::SelectFirstContract() {
  if (!CurrentExpedition || CurrentExpedition->contracts.empty()) {
    engine::log::Error("SELECT FIRST CONTRACT: THE EXPEDITION HAS NO CONTRACT");
    return;
  }
  CurrentContract = CurrentExpedition->contracts.front();
}

// The id must fit both lists, as the record list and the catalog can differ in length.
bool ExpeditionManager::HasRecord(int expeditionId) const {
  return expeditionId >= 0 && size_t(expeditionId) < PlayerData::current.expeditionDatas.size() &&
         size_t(expeditionId) < expeditionDatas.size();
}

// Unlocking is one-way: an expedition already unlocked is not tested again and stays open.
void ExpeditionManager::UpdateData() {
  auto& entries = PlayerData::current.expeditionDatas;
  for (size_t i = 0; i < entries.size() && i < expeditionDatas.size(); ++i)
    if (!entries[i].unlocked)
      entries[i].unlocked = LevelManager::CheckLevelUnlocked(expeditionDatas[i]->unlockLevelDatas);
}

bool ExpeditionManager::HasPlayerNotStartedExpeditionAvailable() const {
  const auto& entries = PlayerData::current.expeditionDatas;
  // A score of 0 or less stands for not started.
  for (size_t i = 0; i < entries.size() && i < expeditionDatas.size(); ++i)
    if (!expeditionDatas[i]->inDevelopment && entries[i].unlocked && entries[i].scorePercentage <= 0) return true;
  return false;
}

int32_t ExpeditionManager::ElapsedSeconds(const engine::DateTime& from, const engine::DateTime& to) {
  const double seconds = double(to.Ticks() - from.Ticks()) / double(engine::DateTime::kTicksPerSecond);
  // Fractions are cut towards zero, so 9.9 s counts as 9. The limits are tested before the cast
  // because converting a double outside the int32_t range is undefined.
  const double truncated = std::trunc(seconds);
  if (truncated >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (truncated <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(truncated);
}

namespace {
// contractTime less the elapsed seconds; a clock set back (elapsed below 0) takes nothing off
// and adds nothing; a result below 1 is 0.
int32_t Remaining(int32_t contractTime, int32_t elapsed) {
  // Computed in 64 bits, since a negative contractTime less a large elapsed time would overflow
  // 32.
  const int64_t left = int64_t(contractTime) - int64_t(std::max(0, elapsed));
  if (left < 1) return 0;
  return int32_t(std::min<int64_t>(left, std::numeric_limits<int32_t>::max()));
}
}  // namespace

// Takes the time away off each wait: 600 s stored and 250 s away leave 350 s. StartTime is then
// set to now, so that later queries count from this moment.
void ExpeditionManager::LoadExpeditionContractsTime() {
  const engine::DateTime now = GameClock::Now();
  const int32_t away = ElapsedSeconds(PlayerData::current.lastSessionTime, now);
  // Widened before the negation because the lowest int32_t has no positive counterpart.
  if (away < 0)
    engine::log::Warning("EXPEDITION CONTRACTS TIME: THE CLOCK WAS SET BACK ", -int64_t(away),
                         " S; THE TIME AWAY COUNTS AS 0");
  auto& entries = PlayerData::current.expeditionDatas;
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].contractTime = Remaining(entries[i].contractTime, away);
    if (i < expeditionDatas.size()) expeditionDatas[i]->StartTime = now;
  }
}

void ExpeditionManager::SaveExpeditionContractsTime() {
  const engine::DateTime now = GameClock::Now();
  auto& entries = PlayerData::current.expeditionDatas;
  for (size_t i = 0; i < entries.size() && i < expeditionDatas.size(); ++i) {
    const ExpeditionData& expedition = *expeditionDatas[i];
    entries[i].contractTime = Remaining(entries[i].contractTime, ElapsedSeconds(expedition.StartTime, now));
    // Without this new reference moment the same seconds would be taken off again. A 600 s wait
    // saved after 100 s stores 500, and a query 40 s later gives 460.
    expedition.StartTime = now;
  }
}

int ExpeditionManager::GetContractWaitTimeInSeconds(int expeditionId) const {
  if (!HasRecord(expeditionId)) return 0;
  const int32_t elapsed = ElapsedSeconds(expeditionDatas[size_t(expeditionId)]->StartTime, GameClock::Now());
  return Remaining(PlayerData::current.expeditionDatas[size_t(expeditionId)].contractTime, elapsed);
}

// Writes both halves of the wait. Without global data the wait is 0 and the contract is available
// at once.
void ExpeditionManager::SetWaitTimeForExpedition(int expeditionId) {
  if (!HasRecord(expeditionId)) return;
  const GlobalData* global = GlobalData::Instance();
  PlayerData::current.expeditionDatas[size_t(expeditionId)].contractTime =
      global ? global->ContractsData().contractWaitDuration : 0;
  expeditionDatas[size_t(expeditionId)]->StartTime = GameClock::Now();
}

// Chooses a contract from another corporation that suits the player's points there, stores its
// index and starts the wait. An unknown expedition or an empty list changes nothing.
void ExpeditionManager::GetNextContract(int expeditionId) {
  if (!HasRecord(expeditionId)) {
    engine::log::Error("NEXT CONTRACT: NO EXPEDITION ", expeditionId);
    return;
  }
  const auto& list = expeditionDatas[size_t(expeditionId)]->contracts;
  if (list.empty()) return;
  PlayerData::ExpeditionData& record = PlayerData::current.expeditionDatas[size_t(expeditionId)];
  const size_t n = list.size();
  // A stored index the catalog no longer has (the list was shortened) starts from the first.
  const size_t i = record.contractId >= 0 && size_t(record.contractId) < n ? size_t(record.contractId) : 0;
  const CorporationName current = list[i]->corporationName;
  CorporationName next = current;
  // Forward from i, wrapping once: the first contract of another corporation.
  bool found = false;
  // With corporations A, A, B, C and the current contract at index 1, the search passes A and
  // stops at B. If all contracts share one corporation, next remains the current one and the
  // choice goes on within it.
  for (size_t k = 0; k < n && !found; ++k) {
    const CorporationName c = list[(i + k) % n]->corporationName;
    if (c != current) {
      next = c;
      found = true;
    }
  }
  if (!found) engine::log::Error("NEXT CONTRACT NOT FOUND: NO OTHER CORPORATION FOUND !");

  // Stays 0 when the player has no record for the corporation, which selects among its entry
  // contracts.
  int points = 0;
  if (const GlobalData* global = GlobalData::Instance()) {
    const auto& dic = global->CorporationsDataDic();
    const auto it = dic.find(next);
    const auto& corporations = PlayerData::current.corporationDatas;
    if (it != dic.end() && it->second->id >= 0 && size_t(it->second->id) < corporations.size())
      points = corporations[size_t(it->second->id)].corporationPoints;
  }
  std::shared_ptr<const ContractData> chosen;
  // Searches from the front of the list, not from i. Both bounds are inclusive, so at 50 points
  // the ranges 0 to 50 and 50 to 100 both fit and the one listed first wins.
  for (const auto& contract : list)
    if (contract->corporationName == next && contract->minCP <= points && points <= contract->maxCP) {
      chosen = contract;
      break;
    }
  if (!chosen) {
    engine::log::Error(
        "DESIGN ERROR IN CONTRACTS DATA: NO CONTRACT FOUND BETWEEN MIN & MAX CP. NEXT CONTRACT IS FIRST IN LIST");
    for (const auto& contract : list)
      if (contract->corporationName == next) {
        chosen = contract;
        break;
      }
  }
  const auto at = std::find(list.begin(), list.end(), chosen);
  if (!chosen || at == list.end()) {
    engine::log::Error("NEXT CONTRACT ID NOT FOUND");
    return;
  }
  // The index is stored rather than the contract, so ContractOf depends on the order of the
  // catalog list.
  record.contractId = int32_t(at - list.begin());
  SetWaitTimeForExpedition(expeditionId);
}

std::shared_ptr<const ContractData> ExpeditionManager::ContractOf(int expeditionId) const {
  if (!HasRecord(expeditionId)) return nullptr;
  const auto& list = expeditionDatas[size_t(expeditionId)]->contracts;
  const int32_t id = PlayerData::current.expeditionDatas[size_t(expeditionId)].contractId;
  if (list.empty()) return nullptr;
  // An index that no longer fits falls back to the first contract, as in GetNextContract, but the
  // record is left unchanged.
  return id >= 0 && size_t(id) < list.size() ? list[size_t(id)] : list.front();
}

bool ExpeditionManager::CanLaunchExpedition(int expeditionId) const {
  const GlobalData* global = GlobalData::Instance();
  // The premium edition skips the wait and does not need a record.
  if (global && global->gameData && global->gameData->premiumVersion) return true;
  // The wait as it runs now, not only as last stored: a wait that ran out while the panel was open
  // offers the contract without waiting for the next save.
  return HasRecord(expeditionId) && GetContractWaitTimeInSeconds(expeditionId) <= 0;
}

// With contractTime at 0 the result stays 0 whatever StartTime holds, so that need not change.
void ExpeditionManager::SkipContractWait(int expeditionId) {
  if (HasRecord(expeditionId)) PlayerData::current.expeditionDatas[size_t(expeditionId)].contractTime = 0;
}

float ExpeditionManager::BestTime(int expeditionId) const {
  return HasRecord(expeditionId) ? PlayerData::current.expeditionDatas[size_t(expeditionId)].bestTime : 0;
}

float ExpeditionManager::ScorePercentage(int expeditionId) const {
  return HasRecord(expeditionId) ? PlayerData::current.expeditionDatas[size_t(expeditionId)].scorePercentage : 0;
}

void ExpeditionManager::Start() {
  // Brings the waits up to date just before the data is written, so the stored seconds match the
  // moment of saving.
  GameData::OnBeforeSaveData.Subscribe(this, [this] { SaveExpeditionContractsTime(); });
}

}  // namespace Korvel
