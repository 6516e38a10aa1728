#include "expedition/ExpeditionManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/PlayerData.h"
#include "engine/log/Log.h"
#include "persistence/GameData.h"

namespace Korvel {

const bool ExpeditionManager::reset_ = engine::Engine::RegisterClassReset([] {
  CurrentExpedition.reset();
  CurrentContract.reset();
});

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

int32_t ExpeditionManager::ElapsedSeconds(const engine::DateTime& from, const engine::DateTime& to) {
  const double seconds = double(to.Ticks() - from.Ticks()) / double(engine::DateTime::kTicksPerSecond);
  const double truncated = std::trunc(seconds);
  if (truncated >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (truncated <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(truncated);
}

namespace {
// contractTime less the elapsed seconds, in 64 bits so a clock set far back cannot wrap it; a
// result below 1 is 0.
int32_t Remaining(int32_t contractTime, int32_t elapsed) {
  const int64_t left = int64_t(contractTime) - int64_t(elapsed);
  if (left < 1) return 0;
  return int32_t(std::min<int64_t>(left, std::numeric_limits<int32_t>::max()));
}
}  // namespace

void ExpeditionManager::LoadExpeditionContractsTime() {
  const engine::DateTime now = engine::DateTime::Now();
  const int32_t away = ElapsedSeconds(PlayerData::current.lastSessionTime, now);
  auto& entries = PlayerData::current.expeditionDatas;
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].contractTime = Remaining(entries[i].contractTime, away);
    if (i < expeditionDatas.size()) expeditionDatas[i]->StartTime = now;
  }
}

void ExpeditionManager::SaveExpeditionContractsTime() {
  const engine::DateTime now = engine::DateTime::Now();
  auto& entries = PlayerData::current.expeditionDatas;
  for (size_t i = 0; i < entries.size() && i < expeditionDatas.size(); ++i) {
    const ExpeditionData& expedition = *expeditionDatas[i];
    entries[i].contractTime = Remaining(entries[i].contractTime, ElapsedSeconds(expedition.StartTime, now));
    expedition.StartTime = now;
  }
}

int ExpeditionManager::GetContractWaitTimeInSeconds(int expeditionId) const {
  const auto& entries = PlayerData::current.expeditionDatas;
  if (expeditionId < 0 || size_t(expeditionId) >= entries.size() || size_t(expeditionId) >= expeditionDatas.size())
    return 0;
  const int32_t elapsed = ElapsedSeconds(expeditionDatas[size_t(expeditionId)]->StartTime, engine::DateTime::Now());
  const int64_t left = int64_t(entries[size_t(expeditionId)].contractTime) - int64_t(elapsed);
  return int(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

void ExpeditionManager::Start() {
  GameData::OnBeforeSaveData.Subscribe(this, [this] { SaveExpeditionContractsTime(); });
}

}  // namespace Korvel
